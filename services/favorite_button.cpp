#include "services/favorite_button.h"

#include "services/rating_popup.h"

void FavoriteButton::OnPointerClick() {
    RatingButton::OpenUrl();
}
