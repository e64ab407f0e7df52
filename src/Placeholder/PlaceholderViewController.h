#pragma once
// The screen a module builder returns while its module is not built yet: it
// names the module and shows the arguments it was asked with.

#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

struct ModuleArguments;

class PlaceholderViewController : public UIKit::UIViewController {
public:
    PlaceholderViewController(std::string moduleName, std::shared_ptr<const ModuleArguments> arguments);
    ~PlaceholderViewController() override;

    const std::string& moduleName() const { return m_moduleName; }
    const std::shared_ptr<const ModuleArguments>& arguments() const { return m_arguments; }
    // The arguments as the module's own kind; null for another kind.
    template <typename T>
    std::shared_ptr<const T> argumentsAs() const {
        return std::dynamic_pointer_cast<const T>(m_arguments);
    }

    void viewDidLoad() override;
    std::string className() const override;

protected:
    // Where the lines end: a shell shows its component below them.
    UIKit::CGFloat linesBottom() const;

private:
    std::string m_moduleName;
    std::shared_ptr<const ModuleArguments> m_arguments;
    std::vector<std::shared_ptr<UIKit::UILabel>> m_labels;
};

}  // namespace plexora
