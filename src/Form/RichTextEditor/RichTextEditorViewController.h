#pragma once
// The full-screen editor a rich text field opens: one editor view inside the
// safe area, its toolbar riding on the keyboard, Done and Cancel in the bar
// and the field's tool tip under the bar on phones. The toolbar's screen
// tools open the editor's input screens; Done reads the HTML back from the
// page and hands it, when changed, to the delegate (the form or sub-form
// presenter), which keeps it as the field's value.

#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/RichTextEditor/RichTextEditorToolbar.h"
#include "Parent/ParentViewController.h"
#include "PluginController/NavigationBarPopProtocol.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionNavigationProtocol;
class RichTextEditorView;

class RichTextEditorViewController final : public ParentViewController, public RichTextEditorToolbarDelegate {
public:
    RichTextEditorViewController(std::string htmlString,
                                 RIRavaRodidirov::RichTextEditorProperties properties);
    ~RichTextEditorViewController() override;

    const std::shared_ptr<RichTextEditorToolbar>& toolbar();
    const std::shared_ptr<RichTextEditorView>& editor();
    const std::string& htmlString() const { return m_htmlString; }
    const RIRavaRodidirov::RichTextEditorProperties& properties() const { return m_properties; }

    std::optional<ChildScreenUserInfo> userInfo;
    // Held for the screen's life: the value goes back to it on Done.
    std::shared_ptr<RichTextEditorViewControllerDelegate> delegate;
    std::optional<std::string> toolTip;
    double toolTipDuration = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    std::string className() const override { return "RichTextEditorViewController"; }

    void richEditorToolbarPressed(RIRavaRodidirov::RichTextTool tool) override;

    void done();
    void cancel();

private:
    void configureBarButtons();
    void applyWidthMode();
    void showToolTipIfCompact();
    // The input screen of a tool.
    void presentInputScreen(RIRavaRodidirov::RichTextTool tool);
    // In the picker frame of a draggable sheet on a phone, a form sheet on a tablet.
    void presentSheet(const std::shared_ptr<UIKit::UIViewController>& screen,
                      ChoiceSelectionNavigationProtocol* adopter);

    std::shared_ptr<RichTextEditorToolbar> m_toolbar;
    NavigationBarPopTap m_barTap;
    std::shared_ptr<RichTextEditorView> m_editor;
    std::string m_htmlString;
    RIRavaRodidirov::RichTextEditorProperties m_properties;
};

void registerRichTextEditorModules();

}  // namespace plexora
