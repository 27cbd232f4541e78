// screens/shared_ui_manager.h: SharedUIManager, the holder of the panels that
// serve every scene (the loading cover, the rating prompt and the message
// pop-up). It lives for the whole run; its panels are null until it exists.
#pragma once

#include "screens/panels.h"
#include "screens/pop_up_panel.h"
#include "support/singleton.h"

class RatingPopUp;

class SharedUIManager : public Singleton<SharedUIManager> {
public:
    static ::LoadingPanel* LoadingPanel();
    static ::RatingPopUp* RatingPopUp();
    static ::PopUpPanel* PopUpPanel();

protected:
    // Gives the game's scene changes the loading cover.
    void OnInit() override;

private:
    engine::Ref<::LoadingPanel> _loadingPanel;
    engine::Ref<::RatingPopUp> _ratingPopUp;
    engine::Ref<::PopUpPanel> _popUpPanel;

    template <class>
    friend struct engine::SceneFields;
};
