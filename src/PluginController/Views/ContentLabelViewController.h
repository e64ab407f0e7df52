#pragma once
// The centred message a screen lays over its content when it has nothing to
// show. Its view takes no touches: the content under it keeps reacting.

#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ContentLabelViewController : public ParentViewController,
                                   public FontHandling<ContentLabelViewController> {
public:
    ContentLabelViewController();
    ~ContentLabelViewController() override;

    const std::optional<std::string>& message() const { return m_message; }
    virtual void setMessage(std::optional<std::string> message);
    UIKit::UILabel& messageLabel() { return *m_messageLabel; }

    void viewDidLoad() override;
    void reloadFont();

private:
    std::optional<std::string> m_message;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
};

// The assistant-styled message with a button that hands its query on.
class LUMOContentLabelViewController : public ParentViewController,
                                       public FontHandling<LUMOContentLabelViewController> {
public:
    explicit LUMOContentLabelViewController(std::string lumoQuery);
    ~LUMOContentLabelViewController() override;

    const std::optional<std::string>& message() const { return m_message; }
    virtual void setMessage(std::optional<std::string> message);
    const std::string& lumoQuery() const { return m_lumoQuery; }
    UIKit::UILabel& messageLabel() { return *m_messageLabel; }
    UIKit::UIButton& searchButton() { return *m_searchButton; }

    void viewDidLoad() override;
    void reloadFont();

    // Where a search goes (the assistant's query handler installs itself).
    using QueryHandler = std::function<void(const std::string& query, UIKit::UIButton& sender)>;
    static void setQueryHandler(QueryHandler handler);

private:
    void search();

    std::optional<std::string> m_message;
    std::shared_ptr<UIKit::UIView> m_holderView;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    std::shared_ptr<UIKit::UIButton> m_searchButton;
    std::string m_lumoQuery;
};

}  // namespace plexora
