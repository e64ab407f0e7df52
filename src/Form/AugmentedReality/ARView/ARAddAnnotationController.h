#pragma once
// The editor of one tag: its title (at most two characters, its number) and
// its note. Save is on only while the title holds more than spaces; for a
// new tag the screen shows a placeholder badge while the editor is open,
// which goes when the editor goes, saved or not.

#include "Parent/ParentViewController.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include "UIKit/UITextField.h"

#include <memory>

namespace plexora {

class ARAddAnnotationController;
class ARTagNode;

class ARAddAnnotationControllerDelegate {
public:
    virtual ~ARAddAnnotationControllerDelegate();
    virtual void update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController& controller) = 0;
    virtual std::shared_ptr<ARTagNode> addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                                      ARAddAnnotationController& controller) = 0;
    virtual void didChangeHeight(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat height,
                                 ARAddAnnotationController& controller) = 0;
};

class ARAddAnnotationController final : public ParentViewController, public UIKit::UITextFieldDelegate {
public:
    ARAddAnnotationController(RIRavaRodidirov::ARTag tag, bool isNew,
                              std::weak_ptr<ARAddAnnotationControllerDelegate> delegate);
    ~ARAddAnnotationController() override;

    const RIRavaRodidirov::ARTag& tag() const { return m_tag; }
    const RIRavaRodidirov::ARTag& originalTag() const { return m_originalTag; }
    std::shared_ptr<ARTagNode> placeholderNode() const { return m_placeholderNode.lock(); }
    static constexpr long restrictedTitleCharacters = 2;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void save();
    void dragDidChange(UIKit::CGFloat height);

    bool textFieldShouldChangeCharactersIn(UIKit::UITextField& field, Foundation::NSRange range,
                                           const std::string& replacement) override;
    bool textFieldShouldReturn(UIKit::UITextField& field) override;
    std::string className() const override { return "ARAddAnnotationController"; }

private:
    void textChanged(UIKit::UIControl& field);
    void closeDown();

    RIRavaRodidirov::ARTag m_tag;
    RIRavaRodidirov::ARTag m_originalTag;
    bool m_isNew;
    std::weak_ptr<ARAddAnnotationControllerDelegate> m_delegate;
    std::weak_ptr<ARTagNode> m_placeholderNode;
    std::shared_ptr<UIKit::UITextField> m_titleField;
    std::shared_ptr<UIKit::UITextField> m_textField;
    std::shared_ptr<UIKit::UIBarButtonItem> m_saveItem;
    bool m_closed = false;
};

}  // namespace plexora
