/*
 * Delegates the click to RatingButton::OpenUrl, sharing its choice of address and its rated flag.
 */
#include "services/favorite_button.h"

#include "services/rating_button.h"

void FavoriteButton::OnPointerClick() {
    RatingButton::OpenUrl();
}
