#include "screens/shared_ui_manager.h"

#include "screens/rating_popup.h"

::LoadingPanel* SharedUIManager::LoadingPanel() {
    SharedUIManager* self = Instance();
    return self ? self->_loadingPanel.Get() : nullptr;
}

::RatingPopUp* SharedUIManager::RatingPopUp() {
    SharedUIManager* self = Instance();
    return self ? self->_ratingPopUp.Get() : nullptr;
}

::PopUpPanel* SharedUIManager::PopUpPanel() {
    SharedUIManager* self = Instance();
    return self ? self->_popUpPanel.Get() : nullptr;
}
