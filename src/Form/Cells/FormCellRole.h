#pragma once
// The names every role of a cell's delegate uses for its arguments. Each
// role inherits them, so an adopter of several roles still sees one name.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class FieldViewModel;
struct SubFieldViewModelProtocol;

struct FormCellRole {
    using FieldRef = const FieldViewModel&;
    using SubFieldRef = const SubFieldViewModelProtocol*;
    using View = std::shared_ptr<UIKit::UIView>;
};

}  // namespace plexora
