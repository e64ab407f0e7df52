/*
 * Builds a menu entry by moving the title and handler in; a new entry starts out enabled.
 */
#include "ActionMenu/CustomMenuAction.h"

#include "UIKit/UIAlertAction.h"

namespace plexora {

CustomMenuAction::CustomMenuAction(std::optional<std::string> title, UIKit::UIAlertActionStyle style, Handler handler)
    : m_title(std::move(title)), m_style(style), m_handler(std::move(handler)) {}

CustomMenuAction::~CustomMenuAction() = default;

}  // namespace plexora
