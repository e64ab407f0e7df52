/*
 * Builds the rich text editing screen around two lazily made objects, the editor view and its
 * toolbar, and registers the factory that lets a form open it. The delegate must be in place
 * before the editor is first asked for, because the editor takes its application from it once, at
 * creation. Toolbar presses arrive in richEditorToolbarPressed, which may first have the page save
 * its selection and then opens the input screen holding the same editor. Text leaves only through
 * done, which asks the page for it and dismisses the screen from the answer.
 */
#include "Form/RichTextEditor/RichTextEditorViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/RichTextEditor/RichTextColorPalleteViewController.h"
#include "Form/RichTextEditor/RichTextEditorInsertHtmlViewController.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextFontFamilyViewController.h"
#include "Form/RichTextEditor/RichTextFontSizeViewController.h"
#include "Form/RichTextEditor/RichTextInputViewParts.h"
#include "Form/RichTextEditor/RichTextTableViewController.h"
#include "Form/RichTextEditor/RichTextTool+Options.h"
#include "Form/RichTextEditor/RichTextToolGroup.h"
#include "Form/RichTextEditor/RichTextURLViewController.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "ToolTip/Pop.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::RichTextTool;

namespace {
// Size of the form sheet on a tablet; the draggable sheet used elsewhere does not read it.
constexpr UIKit::CGSize kSheetSize{630, 790};
}  // namespace

RichTextEditorViewController::RichTextEditorViewController(
    std::string htmlString, RIRavaRodidirov::RichTextEditorProperties properties)
    : m_htmlString(std::move(htmlString)), m_properties(std::move(properties)) {}

RichTextEditorViewController::~RichTextEditorViewController() = default;

// Makes the editor on first use and returns the same one afterwards. The application is assigned
// before setHtml because the content's image addresses are rewritten with it, and without one
// nothing is inserted. Calling setHtml this early is fine, since the view keeps content until its
// page is ready. Autoresizing constraints are turned off so that they don't conflict with the ones
// viewDidLoad activates.
const std::shared_ptr<RichTextEditorView>& RichTextEditorViewController::editor() {
    if (!m_editor) {
        m_editor = RichTextEditorView::make();
        m_editor->application = delegate ? delegate->formApplication() : nullptr;
        m_editor->setHtml(m_htmlString, true);
        m_editor->setEditingEnabled(true);
        m_editor->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_editor;
}

// Making the toolbar also makes the editor if needed, and reads the view's width, so the first
// call belongs after the view has loaded.
const std::shared_ptr<RichTextEditorToolbar>& RichTextEditorViewController::toolbar() {
    if (!m_toolbar) {
        m_toolbar = RichTextEditorToolbar::make({0, 0, view()->bounds().width(), 54});
        m_toolbar->options = m_properties.tools;
        // Groups are derived from the options just set, and both are in place before updateToolbar
        // runs.
        m_toolbar->groups = toolbarGroups(m_toolbar->options);
        m_toolbar->updateToolbar();
        m_toolbar->delegate = std::static_pointer_cast<RichTextEditorViewController>(sharedController());
        m_toolbar->editor = editor();
        // Works only after m_toolbar is assigned, as applyWidthMode returns at once without a
        // toolbar.
        applyWidthMode();
    }
    return m_toolbar;
}

// Puts the toolbar in its regular or compact form. The form's own mode wins when there is a
// delegate, and this screen's traits decide otherwise. Any mode other than regular counts as
// compact.
void RichTextEditorViewController::applyWidthMode() {
    if (!m_toolbar) return;
    const FormViewMode mode =
        delegate ? delegate->viewMode() : DraggableViewController::modeOf(traitCollection());
    if (mode == FormViewMode::regular) {
        m_toolbar->setRegular();
    } else {
        m_toolbar->setCompact();
    }
}

void RichTextEditorViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(ColorConstants::background());
    const auto& surface = editor();
    // The editor has to be in the view tree before its constraints are activated, because they tie
    // it to the root's safe area and need a common ancestor.
    root->addSubview(surface);
    const auto guide = root->safeAreaLayoutGuide();
    activateConstraints({edgesEqual(*surface, *guide, {10, 10, 10, 10})});
    surface->setInputAccessoryView(toolbar());
    configureBarButtons();
}

// Creates fresh Done and Cancel items on each call, so running it at load and again before every
// appearance replaces them.
void RichTextEditorViewController::configureBarButtons() {
    auto self = std::static_pointer_cast<RichTextEditorViewController>(sharedController());
    auto done = doneItem();
    done->setTarget(self, &RichTextEditorViewController::done);
    placeDoneAndCancel(*this, done, cancelItem(self, &RichTextEditorViewController::cancel));
}

void RichTextEditorViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    configureBarButtons();
}

// Shows nothing without a tip, without a delegate or in regular mode. The view mode comes from the
// delegate alone here, with no fallback to the traits.
void RichTextEditorViewController::showToolTipIfCompact() {
    if (toolTip && delegate && delegate->viewMode() == FormViewMode::compact)
        showPop(*this, toolTip, toolTipDuration);
}

void RichTextEditorViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    showToolTipIfCompact();
    // The installed callback shows the tip again on request, under the same conditions as on
    // appearing.
    m_barTap.install(*this, Base::weakCallback<RichTextEditorViewController>(
                                weakController(),
                                [](RichTextEditorViewController& self) { self.showToolTipIfCompact(); }));
    editor()->focus();
}

void RichTextEditorViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (toolTip) hidePop();
}

void RichTextEditorViewController::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The first argument, the animation alongside the transition, is left empty. The toolbar is
    // switched in the completion, so the mode is read once the transition has ended.
    coordinator.animate(
        nullptr, Base::weakCallback<RichTextEditorViewController>(
                     weak, [](RichTextEditorViewController& self,
                              UIKit::UIViewControllerTransitionCoordinator&) { self.applyWidthMode(); }));
}

void RichTextEditorViewController::done() {
    // Until the page says it is ready it has not been given the field's
    // value: its text would be empty, and handing it back would erase it.
    if (!editor()->isEditorLoaded()) {
        dismiss(true);
        return;
    }
    // The page answers later, so the callback holds the controller weakly and the screen stays up
    // until the answer arrives.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    editor()->getHtml(true, Base::weakCallback<RichTextEditorViewController>(
                                weak, [](RichTextEditorViewController& self, std::string html,
                                         const std::optional<Base::Error>& error) {
                                    // A failed read yields no text: handing it back would erase the field.
                                    if (!error && html != self.m_htmlString && self.delegate)
                                        self.delegate->updateHtmlString(html, self.userInfo);
                                    // Runs whether the read failed, the text was unchanged or it
                                    // was handed over. If the screen opened with "<p>a</p>" and
                                    // the page returns the same text, the delegate is not called
                                    // and the screen just closes.
                                    self.dismiss(true);
                                }));
}

// Closes without reading the page, so edits are dropped and the delegate hears nothing.
void RichTextEditorViewController::cancel() {
    dismiss(true);
}

// Tools without an input screen are ignored. Link, table and HTML insertion have the page save its
// selection first, and their screen opens from the completion, even if saving failed. For example,
// link goes through backupRange and then presentInputScreen, while fontsize goes there directly.
void RichTextEditorViewController::richEditorToolbarPressed(RichTextTool tool) {
    if (!opensInputScreen(tool)) return;
    if (tool == RichTextTool::link || tool == RichTextTool::table || tool == RichTextTool::insertHTML) {
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        editor()->backupRange(Base::weakCallback<RichTextEditorViewController>(
            weak, [tool](RichTextEditorViewController& self, const WebKit::JSValue&,
                         const std::optional<Base::Error>&) { self.presentInputScreen(tool); }));
        return;
    }
    presentInputScreen(tool);
}

void RichTextEditorViewController::presentInputScreen(RichTextTool tool) {
    auto navigation = navigationController();
    // Checked for every tool, including those presented by this controller itself, so outside a
    // navigation controller no input screen opens.
    if (!navigation) return;
    using Style = UIKit::UIModalPresentationStyle;
    if (tool == RichTextTool::link) {
        auto link = UIKit::UIViewController::make<RichTextURLViewController>();
        link->editor = editor();
        // The same object is passed twice, as the screen to show and as the adopter the picker
        // frame talks to.
        presentSheet(link, link.get());
        return;
    }
    if (tool == RichTextTool::fontfamily) {
        auto families = UIKit::UIViewController::make<RichTextFontFamilyViewController>();
        families->fontFamilies = m_properties.fontFamilies;
        families->setEditor(editor());
        presentSheet(families, families.get());
        return;
    }
    if (tool == RichTextTool::fontsize) {
        auto sizes = UIKit::UIViewController::make<RichTextFontSizeViewController>();
        sizes->fontSizes = m_properties.fontSizes;
        // Sorts the screen's own copy, so 18, 12, 14 is listed as 12, 14, 18 while m_properties
        // keeps its order.
        std::sort(sizes->fontSizes.begin(), sizes->fontSizes.end());
        sizes->setEditor(editor());
        sizes->setModalPresentationStyle(Style::overCurrentContext);
        present(sizes, true);
        return;
    }
    if (tool == RichTextTool::fontcolor || tool == RichTextTool::bgcolor) {
        auto palette = UIKit::UIViewController::make<RichTextColorPalleteViewController>();
        palette->tool = tool;
        palette->setEditor(editor());
        palette->setModalPresentationStyle(Style::overCurrentContext);
        present(palette, true);
        return;
    }
    if (tool == RichTextTool::insertHTML) {
        auto insert = UIKit::UIViewController::make<RichTextEditorInsertHtmlViewController>();
        insert->editor = editor();
        auto sheet = UIKit::UIViewController::make<ParentNavigationController>(insert);
        sheet->setModalPresentationStyle(Style::formSheet);
        navigation->present(sheet, true);
        return;
    }
    if (tool == RichTextTool::table) {
        auto table = UIKit::UIViewController::make<RichTextTableViewController>();
        table->editor = editor();
        navigation->present(table, true);
    }
}

// The adopter is used only in the draggable branch; on a tablet the screen is simply wrapped in a
// navigation controller.
void RichTextEditorViewController::presentSheet(const std::shared_ptr<UIKit::UIViewController>& screen,
                                                ChoiceSelectionNavigationProtocol* adopter) {
    auto navigation = navigationController();
    if (!navigation) return;
    if (isPadIdiom()) {
        auto sheet = UIKit::UIViewController::make<ParentNavigationController>(screen);
        sheet->setModalPresentationStyle(UIKit::UIModalPresentationStyle::formSheet);
        sheet->setPreferredContentSize(kSheetSize);
        navigation->present(sheet, true);
    } else {
        auto sheet = UIKit::UIViewController::make<DraggableViewController>(
            ChoiceSelectionNavigationController::wrap(screen, adopter), nullptr);
        sheet->setBackgroundColor(ColorConstants::background());
        navigation->present(sheet, true);
    }
}

// Installs the factory through which forms create this screen, so it has to run before a form asks
// for one.
void registerRichTextEditorModules() {
    FormChildScreenModules::install([](FormChildScreenModules& modules) {
        modules.richTextEditor = [](const FormChildScreenModules::RichTextRequest& request,
                                    std::weak_ptr<RichTextEditorViewControllerDelegate> delegate) {
            auto screen = UIKit::UIViewController::make<RichTextEditorViewController>(
                request.html, request.editorProperties);
            // Turns the weak reference into an owning one for the screen's life. If the presenter
            // is already gone this is null, which each use in the controller checks for.
            screen->delegate = delegate.lock();
            screen->userInfo = request.userInfo;
            screen->toolTip = request.toolTip;
            screen->toolTipDuration = request.toolTipDuration;
            return std::static_pointer_cast<UIKit::UIViewController>(screen);
        };
    });
}

}  // namespace plexora
