// support/i_inilizable.h: IInilizable, a component that sets itself up once,
// on demand, and says whether it has.
#pragma once

class IInilizable {
public:
    virtual ~IInilizable() = default;
    virtual bool Initialized() const = 0;
    virtual void Init() = 0;
};
