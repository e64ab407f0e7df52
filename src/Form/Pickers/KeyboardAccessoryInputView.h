#pragma once
// The bar a text-like field shows above the keyboard: its input helpers as
// buttons. One icon-kind item shows as one wide button with icon and text;
// anything else as a scrolling row of small buttons. A tap goes to the
// delegate with the tapped item and the bar's userInfo. Make it with make().

#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class KeyboardAccessoryButton;
class KeyboardAccessoryInputView;
class KeyboardAccessoryScrollView;

using KeyboardAccessoryUserInfo = std::optional<std::unordered_map<std::string, std::string>>;

class KeyboardAccessoryInputViewDelegate {
public:
    virtual ~KeyboardAccessoryInputViewDelegate();
    virtual void accessoryInputView(KeyboardAccessoryInputView& view, const KeyboardAccessoryContent& content,
                                    const KeyboardAccessoryUserInfo& userInfo) = 0;
};

class KeyboardAccessoryInputView : public UIKit::UIView {
public:
    static std::shared_ptr<KeyboardAccessoryInputView> make(
        UIKit::CGRect frame, std::vector<KeyboardAccessoryContent> contents, FormViewMode viewMode,
        std::weak_ptr<KeyboardAccessoryInputViewDelegate> delegate, KeyboardAccessoryUserInfo userInfo);
    KeyboardAccessoryInputView(UIKit::CGRect frame, std::vector<KeyboardAccessoryContent> contents,
                               FormViewMode viewMode,
                               std::weak_ptr<KeyboardAccessoryInputViewDelegate> delegate,
                               KeyboardAccessoryUserInfo userInfo);
    ~KeyboardAccessoryInputView() override;

    const KeyboardAccessoryUserInfo& userInfo() const { return m_userInfo; }
    void setUserInfo(KeyboardAccessoryUserInfo userInfo) { m_userInfo = std::move(userInfo); }
    // Swaps the buttons; the layout is rebuilt only for another view mode.
    // With shouldOffset the row goes back to its start edge.
    void reload(std::vector<KeyboardAccessoryContent> contents, FormViewMode viewMode,
                KeyboardAccessoryUserInfo userInfo, bool shouldOffset);

    const std::vector<KeyboardAccessoryContent>& contents() const { return m_contents; }
    FormViewMode viewMode() const { return m_viewMode; }
    const std::shared_ptr<KeyboardAccessoryScrollView>& scrollView();
    const std::shared_ptr<UIKit::UIStackView>& contentView();
    const std::shared_ptr<KeyboardAccessoryButton>& singleContentButton();
    const std::shared_ptr<UIKit::UIView>& separator();
    const std::vector<std::shared_ptr<KeyboardAccessoryButton>>& accessoryButtons() const {
        return m_accessoryButtons;
    }

    void buttonPressed(UIKit::UIControl& sender);
    void layoutSubviews() override;

private:
    void configureView();
    void addAllContents();
    void removeAllContents();
    void configureSingleContentView();
    void configureSeparator();
    void checkLayout();
    void configureShadow();

    KeyboardAccessoryUserInfo m_userInfo;
    std::weak_ptr<KeyboardAccessoryInputViewDelegate> m_delegate;
    std::shared_ptr<KeyboardAccessoryScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIStackView> m_contentView;
    std::shared_ptr<KeyboardAccessoryButton> m_singleContentButton;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::vector<KeyboardAccessoryContent> m_contents;
    FormViewMode m_viewMode;
    std::vector<std::shared_ptr<KeyboardAccessoryButton>> m_accessoryButtons;
    UIKit::CGFloat m_creationHeight;
};

}  // namespace plexora
