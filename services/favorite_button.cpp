#include "services/favorite_button.h"

#include "screens/rating_popup.h"

void FavoriteButton::OnPointerClick() {
    RatingButton::OpenUrl();
}
