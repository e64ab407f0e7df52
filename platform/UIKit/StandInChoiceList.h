#pragma once
// The stand-in pickers' one screen: a column of buttons, one per choice a
// test or the sample host taps.

#include <functional>
#include <memory>
#include <string>

namespace UIKit {

class UIStackView;
class UIView;

// A column pinned to the top of `host`'s safe area.
std::shared_ptr<UIStackView> makeChoiceList(UIView& host);
void clearChoices(UIStackView& list);
// A button titled `title`; its tap runs `chosen`.
void addChoice(UIStackView& list, const std::string& title, std::function<void()> chosen);

}  // namespace UIKit
