/*
 * Edits the title and note of one AR tag in a two-row table shown in a draggable sheet. The
 * controller works on its own copy of the tag: text changes go into m_tag, and only save passes it
 * to the delegate. Changes in text, keyboard or drag height are reported onwards so that the sheet
 * and the delegate can follow. installARAnnotationEditor registers the function that builds and
 * presents the whole stack.
 */
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"

#include "Form/AugmentedReality/ARView/ARTagEditing.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

namespace plexora {

namespace {
constexpr long annotationRows = 2;
// The rows in order: the title, then the note.
Foundation::IndexPath annotationRow(ARAddAnnotationTextViewCell::FieldType fieldType) {
    // The enum value doubles as the row number, so the order of FieldType must match the order of
    // the rows.
    return Foundation::IndexPath::forRow(long(fieldType), 0);
}
}  // namespace

// The tag is copied into m_tag and then moved into m_originalTag. Members are initialised in the
// order of their declaration, so m_tag has to be declared first, or it would copy a moved-from
// tag.
ARAddAnnotationController::ARAddAnnotationController(
    RIRavaRodidirov::ARTag tag, bool isNew, std::weak_ptr<ARAddAnnotationControllerDelegate> delegate)
    : ChoiceSelectionNominalTableAdapter(UIKit::UITableViewStyle::plain),
      m_tag(tag),
      m_originalTag(std::move(tag)),
      m_delegate(std::move(delegate)),
      m_isNew(isNew) {}

ARAddAnnotationController::~ARAddAnnotationController() {
    // Height 0 reports that the sheet is gone, whether it was saved or closed. The object is being
    // destroyed, so the delegate may use the reference only during this call.
    if (auto delegate = m_delegate.lock()) delegate->didChangeHeight(m_tag, 0, *this);
    // The node is held weakly, so one that no longer exists is skipped.
    if (auto node = m_placeholderNode.lock()) node->removeFromParentNode();
}

void ARAddAnnotationController::viewDidLoad() {
    ChoiceSelectionNominalTableAdapter::viewDidLoad();
    setTitle(KQLocalizedString("ar.annotation.notes"));
    // Only a new tag gets a placeholder.
    if (m_isNew)
        if (auto delegate = m_delegate.lock()) m_placeholderNode = delegate->addPlaceholder(m_tag, *this);
    auto self = std::static_pointer_cast<ARAddAnnotationController>(sharedController());
    // The item has to exist before setSaveEnabled, which uses it without a check.
    m_saveItem = ChoiceSelectionBarButtonItem::make(
        KQLocalizedString("ar.annotation.save"), ChoiceSelectionBarButtonItem::Style::done,
        ChoiceSelectionBarButtonItem::action(self, &ARAddAnnotationController::save));
    setSaveEnabled(!Foundation::Strings::trimmingWhitespacesAndNewlines(m_tag.title).empty());
    if (auto frame = choiceSelectionNavigationController()) frame->setRightBarButtonItem(m_saveItem);

    auto& table = tableView();
    // An empty footer keeps a plain table from drawing separators for rows that do not exist.
    table.setTableFooterView(UIKit::UIView::make(UIKit::CGRect{}));
    table.registerCell<ARAddAnnotationTextViewCell>("ARAddAnnotationTextViewCell");
    // The estimate together with the automatic height makes the rows size themselves to their
    // text.
    table.setEstimatedRowHeight(estimatedRowHeight);
    table.setRowHeight(UIKit::UITableView::automaticDimension);
}

void ARAddAnnotationController::viewWillAppear(bool animated) {
    ChoiceSelectionNominalTableAdapter::viewWillAppear(animated);
    configureDefaults();
}

void ARAddAnnotationController::viewDidAppear(bool animated) {
    ChoiceSelectionNominalTableAdapter::viewDidAppear(animated);
    // Cells exist only once the table has been laid out, so the focus is set here and not in
    // viewDidLoad. It goes to the note, also for a new tag.
    if (auto* description = row(FieldType::description)) description->focus();
}

void ARAddAnnotationController::viewWillDisappear(bool animated) {
    ChoiceSelectionNominalTableAdapter::viewWillDisappear(animated);
    deConfigureDefaults();
}

long ARAddAnnotationController::numberOfRows(UIKit::UITableView&, long) {
    return annotationRows;
}

std::shared_ptr<UIKit::UITableViewCell> ARAddAnnotationController::cellForRow(
    UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) {
    auto cell = tableView.dequeue<ARAddAnnotationTextViewCell>(indexPath);
    const auto fieldType = ARAddAnnotationTextViewCell::fieldType(int(indexPath.row));
    // A row without a field comes back as a plain cell, with no delegate or text.
    if (!fieldType) return cell;
    cell->setDelegate(std::static_pointer_cast<ARAddAnnotationTextViewCellDelegate>(
        std::static_pointer_cast<ARAddAnnotationController>(sharedController())));
    cell->setFieldType(*fieldType);
    const bool isTitle = *fieldType == FieldType::tag;
    cell->setTextValue(isTitle ? m_tag.title : m_tag.text);
    cell->setRestrictedCharacters(isTitle ? std::optional<long>(restrictedTitleCharacters) : std::nullopt);
    return cell;
}

// Gives null before the view is loaded and while the row has no visible cell. The table owns the
// cell, so the pointer is for immediate use and must not be stored.
ARAddAnnotationTextViewCell* ARAddAnnotationController::row(FieldType fieldType) {
    if (!isViewLoaded()) return nullptr;
    auto cell = tableView().cellForRow(annotationRow(fieldType));
    return dynamic_cast<ARAddAnnotationTextViewCell*>(cell.get());
}

void ARAddAnnotationController::setSaveEnabled(bool enabled) {
    // The item and the button it made are kept in step.
    m_saveItem->setIsEnabled(enabled);
    // The button may not have been made yet; the item carries the state until then.
    if (const auto& button = m_saveItem->button()) button->setEnabled(enabled);
}

void ARAddAnnotationController::nextTapped(FieldType) {
    if (auto* description = row(FieldType::description)) description->focus();
}

// The note is kept as typed, but the title is trimmed before it is stored: "  Door " becomes
// "Door", and a title of spaces becomes empty and disables saving. Missing text counts as empty.
void ARAddAnnotationController::textViewDidChange(const std::optional<std::string>& text,
                                                  FieldType fieldType) {
    switch (fieldType) {
        case FieldType::description:
            m_tag.text = text.value_or(std::string());
            break;
        case FieldType::tag:
            m_tag.title = Foundation::Strings::trimmingWhitespacesAndNewlines(text.value_or(std::string()));
            break;
    }
    setSaveEnabled(!m_tag.title.empty());
    // The rows are measured again and the sheet follows their height.
    auto& table = tableView();
    // An empty update pair makes the table ask for heights again without reloading the cells, so
    // the text view being typed in keeps its focus. The sheet is told afterwards, when the new
    // heights are known.
    table.beginUpdates();
    table.endUpdates();
    if (auto sheet = draggableCallbackdelegate()) sheet->reloadData();
}

void ARAddAnnotationController::save() {
    if (m_tag.title.empty()) return;
    // An existing tag that was not changed closes the sheet without an update, while a new one is
    // always sent.
    if (auto delegate = m_delegate.lock(); delegate && (m_isNew || m_tag != m_originalTag))
        delegate->update(m_tag, *this);
    dismiss(true);
}

void ARAddAnnotationController::dragDidChange(UIKit::CGFloat height) {
    if (auto delegate = m_delegate.lock()) delegate->didChangeHeight(m_tag, height, *this);
}

void ARAddAnnotationController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect, double,
                                                            const Foundation::UserInfo*) {
    // Only a keyboard that appears causes a new measurement here.
    if (!isShowing) return;
    if (auto sheet = draggableCallbackdelegate()) sheet->reloadData();
}

// The registered function captures nothing; the tag, the delegate and the anchor point come with
// each request, so one registration serves any number of edits.
void installARAnnotationEditor() {
    installAnnotationEditor([](UIKit::UIViewController& presenter, const ARAnnotationEditorRequest& request) {
        auto editor = UIKit::UIViewController::make<ARAddAnnotationController>(request.tag, request.isNew,
                                                                               request.delegate);
        auto frame = ChoiceSelectionNavigationController::wrap(editor);
        // The popover points at a rectangle of one by one at the requested point: a point at (120,
        // 300) gives (120, 300, 1, 1) in the reference view. The arrow may point up or down, not
        // sideways.
        auto sheet = UIKit::UIViewController::make<DraggableViewController>(
            frame, request.referenceView, UIKit::CGRect{request.point.x, request.point.y, 1, 1},
            UIKit::UIPopoverArrowDirection::up | UIKit::UIPopoverArrowDirection::down);
        // The height adds the navigation bar to the content, so the frame has to be built before
        // the size is set.
        sheet->setPreferredContentSize(
            {ARAddAnnotationController::sheetWidth,
             frame->navigationBar().absoluteHeight() + ARAddAnnotationController::sheetContentHeight});
        // The scene stays in full view behind the sheet.
        sheet->setDimmingViewColor(UIKit::UIColor::clear());
        presenter.present(sheet, true);
    });
}

}  // namespace plexora
