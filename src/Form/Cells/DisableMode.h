#pragma once
// How a field that may not be edited is drawn, chosen per form: the title
// faded (`default_`), or the whole cell on the translucent background with
// the title at full strength (`special`).

namespace plexora {

enum class DisableMode : unsigned char { default_, special };

}  // namespace plexora
