#pragma once
// What a keyboard bar item shows: its text, its image and the accessibility
// identifier of its button. Icon kinds carry a framework image and a
// localised text; text items and the minus, dot and comma keys show their
// own text and an optional image of the host application.

#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"
#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

std::string displayValue(const KeyboardAccessoryContent& content);
// Always in template rendering mode; null when there is none.
std::shared_ptr<UIKit::UIImage> image(const KeyboardAccessoryContent& content);
std::string accessibilityIdentifier(const KeyboardAccessoryContent& content);
// The scanner, contacts, map, card-scanner and document-scanner kinds.
bool isIconKind(KeyboardAccessoryContentType type);
// Minus, dot and comma.
bool isSymbolKey(KeyboardAccessoryContentType type);

}  // namespace plexora
