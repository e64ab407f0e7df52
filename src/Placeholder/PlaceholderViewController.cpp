/*
 * Stacks one label for the module's name and one for each described argument, downwards from the
 * top margin. Null arguments leave the name alone.
 */
#include "Placeholder/PlaceholderViewController.h"

#include "Placeholder/ModuleArguments.h"

#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

namespace plexora {

namespace {

constexpr UIKit::CGFloat kMargin = 16;
constexpr UIKit::CGFloat kLineHeight = 24;

}  // namespace

PlaceholderViewController::PlaceholderViewController(std::string moduleName,
                                                     std::shared_ptr<const ModuleArguments> arguments)
    : m_moduleName(std::move(moduleName)), m_arguments(std::move(arguments)) {
    // The component's display name is the title when there is one; otherwise the module name
    // stands in.
    const bool named = m_arguments && m_arguments->component;
    setTitle(named ? m_arguments->component->displayName() : m_moduleName);
}

PlaceholderViewController::~PlaceholderViewController() = default;

void PlaceholderViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::systemBackground());
    std::vector<std::string> lines{m_moduleName};
    if (m_arguments) {
        for (const auto& [name, value] : m_arguments->describe()) lines.push_back(name + ": " + value);
    }
    UIKit::CGFloat y = kMargin;
    for (const auto& line : lines) {
        auto label = std::make_shared<UIKit::UILabel>();
        label->setText(line);
        // Labels are a fixed 288 wide, and their tops run 16, 40, 64 and so on.
        label->setFrame({kMargin, y, 320 - 2 * kMargin, kLineHeight});
        y += kLineHeight;
        view()->addSubview(label);
        m_labels.push_back(std::move(label));
    }
}

// With three lines this is 2 * 16 + 3 * 24 = 104: the last label ends at 88 and a margin follows.
// The labels are made in viewDidLoad(), so a subclass must run that first; before it the answer is
// 32.
UIKit::CGFloat PlaceholderViewController::linesBottom() const {
    return 2 * kMargin + kLineHeight * static_cast<UIKit::CGFloat>(m_labels.size());
}

std::string PlaceholderViewController::className() const { return "PlaceholderViewController"; }

}  // namespace plexora
