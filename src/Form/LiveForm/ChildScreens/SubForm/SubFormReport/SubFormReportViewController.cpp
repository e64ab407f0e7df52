#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/HelperColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/FormLoaderCell.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormInlineCell.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportCell.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"
#include "Form/LiveForm/Helpers/ScreenTable.h"
#include "Form/LiveForm/Helpers/TwoLineTitle.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolTip/PopView.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"

#include <algorithm>
#include <limits>

namespace plexora {

using Foundation::IndexPath;
using UIKit::CGFloat;

namespace {

const Foundation::Notification::Name kListingCellDidBeginEditing("FormTableViewCellDidBeginEditing");

Foundation::IndexSet listingSections(const std::vector<int>& sections) {
    Foundation::IndexSet set;
    for (int section : sections) set.insert(section);
    return set;
}

std::shared_ptr<UIKit::UIImage> rowImage(const SubFormViewModel& subForm, const std::string& entryId) {
    const auto image = subForm.getImage(entryId);
    if (!image) return nullptr;
    // A picture the row holds shows itself; other files show their kind's icon.
    if (image->previewData)
        if (auto picture = UIKit::imageWithData(Foundation::Data(*image->previewData))) return picture;
    return UIKit::UIImage::named(image->assetName.empty() ? "ic_image_template" : image->assetName,
                                 frameworkBundle());
}

}  // namespace

SubFormReportViewController::SubFormReportViewController(UIKit::UITableViewStyle style) : m_style(style) {}

SubFormReportViewController::~SubFormReportViewController() = default;

std::string SubFormReportViewController::className() const {
    return "SubFormReportViewController";
}

const std::shared_ptr<UIKit::UITableView>& SubFormReportViewController::tableView() {
    if (m_tableView) return m_tableView;
    auto self = sharedAs<SubFormReportViewController>();
    m_tableView = makeScreenTable(m_style, self, self);
    m_tableView->setSectionFooterHeight(std::numeric_limits<CGFloat>::denorm_min());
    return m_tableView;
}

SubFormInlineCell& SubFormReportViewController::inlineCell() {
    if (!m_inlineCell) {
        m_inlineCell = UIKit::UIView::make<SubFormInlineCell>(UIKit::UITableViewCellStyle::default_,
                                                              SubFormInlineCell::reuseIdentifier);
        if (m_presenter) m_presenter->setSubFormCallBack(m_inlineCell->weakCallBack());
    }
    return *m_inlineCell;
}

// --- View life ------------------------------------------------------------------------------

void SubFormReportViewController::loadView() {
    ParentViewController::loadView();
    const auto& table = tableView();
    view()->addSubview(table);
    activateConstraints({edgesEqual(*table, *view())});
}

void SubFormReportViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& table = tableView();
    if (m_presenter) {
        m_presenter->setDeleteMode(false);
        table->setEditing(false, true);
        configureBarButtons();
    }
    // Delete mode ticks rows.
    table->setAllowsSelectionDuringEditing(true);
    // A tap anywhere closes the keyboard and still reaches the row.
    std::weak_ptr<UIKit::UIView> weakRoot = view();
    auto endEditing = std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback(
        weakRoot, [](UIKit::UIView& root, UIKit::UIGestureRecognizer&) { root.endEditing(true); }));
    endEditing->setCancelsTouchesInView(false);
    table->addGestureRecognizer(endEditing);
    table->registerCell<SubFormReportCell>(SubFormReportCell::reuseIdentifier);
    table->registerCell<FormLoaderCell>(FormLoaderCell::reuseIdentifier);
    if (m_presenter && m_presenter->listedSubForm().isCustomSortEnabled) {
        m_longPress = std::make_shared<UIKit::UILongPressGestureRecognizer>(
            Base::weakCallback<SubFormReportViewController>(
                weakController(),
                [](SubFormReportViewController& self, UIKit::UIGestureRecognizer& recognizer) {
                    self.longPressGestureRecognized(recognizer);
                }));
        table->addGestureRecognizer(m_longPress);
    }
    if (m_presenter) m_presenter->viewDidLoad();
    Foundation::NotificationCenter::defaultCenter().addObserver(
        sharedAs<SubFormReportViewController>(), kListingCellDidBeginEditing, Foundation::ObjectIdentity(),
        &SubFormReportViewController::notificationScroll);
}

void SubFormReportViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    if (m_presenter && !m_presenter->isDeleteMode()) {
        const auto& table = tableView();
        for (const auto& path : table->indexPathsForSelectedRows()) table->deselectRow(path, true);
    }
    if (!m_remeasuresOnAppear) return;
    m_remeasuresOnAppear = false;
    beginUpdates();
    endUpdates();
}

void SubFormReportViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    if (m_presenter) m_presenter->viewDidAppear();
}

void SubFormReportViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (m_presenter) m_presenter->viewWillDisappear();
}

void SubFormReportViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    if (!m_addRecordButton) return;
    m_addRecordButton->layer().setBorderColor(view()->tintColor());
}

// --- Keyboard and the field being edited -----------------------------------------------------------

void SubFormReportViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                              double duration, const Foundation::UserInfo*) {
    adjustBottomInsetForKeyboard(tableView(), isShowing, keyboardFrame, duration);
}

void SubFormReportViewController::notificationScroll(const Foundation::Notification& notification) {
    auto cell = notification.object.as<UIKit::UITableViewCell>();
    if (!cell || !cell->superview()) return;
    const auto& table = tableView();
    table->scrollRectToVisible(cell->superview()->convert(cell->frame(), table.get()), true);
}

void SubFormReportViewController::scrollViewDidEndDragging(UIKit::UIScrollView&, bool) {
    // The expanded row follows the editor's size once the finger lifts.
    if (!m_inlineCell) return;
    if (m_inlineCell->contentView().bounds().height() == tableView()->contentSize().height) return;
    beginUpdates();
    endUpdates();
}

// --- Bars, modes, empty state ------------------------------------------------------------------

void SubFormReportViewController::configureBarButtons() {
    if (!m_presenter) return;
    auto self = sharedAs<SubFormReportViewController>();
    auto& item = navigationItem();
    if (m_presenter->isDeleteMode()) {
        item.setLeftBarButtonItem(nullptr);
        item.setHidesBackButton(true, true);
        auto done = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                                      UIKit::UIBarButtonItemStyle::done);
        done->setTarget(self, &SubFormReportViewController::switchToNormalMode);
        // The ticked rows go together.
        auto deleteTicked = UIKit::UIBarButtonItem::withSystemItem(UIKit::UIBarButtonSystemItem::trash);
        deleteTicked->setTarget(self, &SubFormReportViewController::deleteRecords);
        deleteTicked->setAccessibilityIdentifier("subform_delete_selected");
        item.setRightBarButtonItems({done, deleteTicked});
        return;
    }
    const auto& subForm = m_presenter->listedSubForm();
    const bool editable = !subForm.fieldBase.isDisabled && !subForm.fieldBase.isReadOnly;
    std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> items;
    if (editable && subForm.shouldShowAddEntry) {
        if (!m_addBarButton) {
            m_addBarButton = UIKit::UIBarButtonItem::withSystemItem(UIKit::UIBarButtonSystemItem::add);
            m_addBarButton->setTarget(self, &SubFormReportViewController::addRecord);
            m_addBarButton->setAccessibilityIdentifier("subform_add");
        }
        items.push_back(m_addBarButton);
    }
    if (editable && subForm.shouldShowDeleteEntry && !subForm.records.empty()) {
        if (!m_deleteBarButton) {
            m_deleteBarButton = UIKit::UIBarButtonItem::withSystemItem(UIKit::UIBarButtonSystemItem::trash);
            m_deleteBarButton->setTarget(self, &SubFormReportViewController::switchToDeleteMode);
            m_deleteBarButton->setAccessibilityIdentifier("subform_delete");
        }
        items.push_back(m_deleteBarButton);
    }
    item.setRightBarButtonItems(items);
    item.setLeftBarButtonItem(backItem(self, &SubFormReportViewController::backBarButtonAction));
    item.setHidesBackButton(false, true);
}

void SubFormReportViewController::addRecord() {
    if (m_presenter) m_presenter->addRecord();
}

void SubFormReportViewController::switchToDeleteMode() {
    if (m_presenter) {
        m_presenter->setDeleteMode(true);
        m_presenter->collapseExpandedRecords();
    }
    tableView()->setEditing(true, true);
    configureBarButtons();
}

void SubFormReportViewController::switchToNormalMode() {
    if (!m_presenter) return;
    const bool hadTicks = !m_presenter->selectedRecordIndices().empty();
    m_presenter->setDeleteMode(false);
    tableView()->setEditing(false, true);
    configureBarButtons();
    if (hadTicks) reloadData();
}

void SubFormReportViewController::deleteRecords() {
    if (!m_presenter) return;
    m_presenter->deleteRecords(m_presenter->selectedRecordIndices());
    switchToNormalMode();
}

void SubFormReportViewController::backBarButtonAction() {
    if (m_presenter) m_presenter->dismissed();
    auto stack = navigationController();
    if (stack && stack->viewControllers().size() >= 2) {
        stack->popViewController(true);
        return;
    }
    dismiss(true, nullptr);
}

void SubFormReportViewController::reloadLayoutChanges() {
    if (!m_presenter) return;
    if (m_presenter->listedSubForm().records.empty()) {
        m_presenter->setDeleteMode(false);
        tableView()->setEditing(false, true);
    }
    configureBarButtons();
}

const std::shared_ptr<UIKit::UIButton>& SubFormReportViewController::addRecordButton() {
    if (m_addRecordButton) return m_addRecordButton;
    m_addRecordButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    m_addRecordButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_addRecordButton->setTitle(KQLocalizedString("form.subform.addnewrecord"));
    m_addRecordButton->setTitleColor(view()->tintColor());
    m_addRecordButton->titleLabel()->setFont(
        FontManager::shared().customFont(18, UIKit::UIFontWeight::regular));
    m_addRecordButton->layer().setBorderColor(view()->tintColor());
    m_addRecordButton->layer().setBorderWidth(1);
    m_addRecordButton->layer().setCornerRadius(6);
    m_addRecordButton->setAccessibilityIdentifier("subform_add_record");
    m_addRecordButton->addTarget(sharedAs<SubFormReportViewController>(),
                                 &SubFormReportViewController::addRecord,
                                 UIKit::UIControlEvents::touchUpInside);
    return m_addRecordButton;
}

const std::shared_ptr<UIKit::UIView>& SubFormReportViewController::noContentContainerView() {
    if (m_noContentContainerView) return m_noContentContainerView;
    m_noContentContainerView = UIKit::UIView::make();
    m_noContentContainerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setText(KQLocalizedString("form.subform.label.norecordsavailable"));
    label->setFont(FontManager::shared().customFont(18, UIKit::UIFontWeight::regular));
    if (const auto& colour = HelperColorConstants::contentLabelTextColor()) label->setTextColor(*colour);
    const auto& button = addRecordButton();
    m_noContentContainerView->addSubview(label);
    m_noContentContainerView->addSubview(button);
    activateConstraints({
        {label->topAnchor().constraintEqualTo(m_noContentContainerView->topAnchor())},
        horizontalEdgesEqual(*label, *m_noContentContainerView),
        {button->topAnchor().constraintEqualTo(label->bottomAnchor(), 18),
         button->centerXAnchor().constraintEqualTo(label->centerXAnchor())},
        sizeEqualToConstant(*button, {106, 35}),
        {button->bottomAnchor().constraintEqualTo(m_noContentContainerView->bottomAnchor())},
    });
    return m_noContentContainerView;
}

void SubFormReportViewController::showNoContentView() {
    const auto& container = noContentContainerView();
    if (!container->superview()) {
        view()->addSubview(container);
        activateConstraints({centersEqual(*container, *view())});
    }
    container->setAlpha(1);
    bool canAdd = true;
    if (m_presenter) {
        const auto& subForm = m_presenter->listedSubForm();
        canAdd = !subForm.fieldBase.isDisabled && !subForm.fieldBase.isReadOnly && subForm.shouldShowAddEntry;
    }
    addRecordButton()->setAlpha(canAdd ? 1 : 0);
    addRecordButton()->setUserInteractionEnabled(canAdd);
}

void SubFormReportViewController::hideNoContentView() {
    noContentContainerView()->setAlpha(0);
}

void SubFormReportViewController::disableRightBarButtons() {
    for (const auto& item : navigationItem().rightBarButtonItems()) item->setEnabled(false);
}

void SubFormReportViewController::enableRightBarButtons() {
    for (const auto& item : navigationItem().rightBarButtonItems()) item->setEnabled(true);
}

void SubFormReportViewController::configureToolTipTap() {
    m_barTap.install(*this, Base::weakCallback<SubFormReportViewController>(
                                weakController(), [](SubFormReportViewController& self) {
                                    if (self.m_presenter) self.m_presenter->showToolTip();
                                }));
}

void SubFormReportViewController::setNavigationTitle(const std::string& title,
                                                     const std::optional<std::string>& subTitle) {
    // The row count under the field's name.
    setTwoLineTitle(*this, title, subTitle);
}

void SubFormReportViewController::showPop(const std::optional<std::string>& text,
                                          std::optional<double> duration) {
    plexora::showPop(*this, text, duration);
}

void SubFormReportViewController::hidePop() {
    plexora::hidePop();
}

// --- Table updates ------------------------------------------------------------------------------

FormViewMode SubFormReportViewController::viewMode() const {
    return isPadIdiom() && traitCollection().horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular
               ? FormViewMode::regular
               : FormViewMode::compact;
}

void SubFormReportViewController::reloadData() {
    tableView()->reloadData();
}

void SubFormReportViewController::reloadRows(const std::vector<IndexPath>& indexPaths) {
    tableView()->reloadRows(indexPaths, UIKit::UITableViewRowAnimation::automatic);
}

void SubFormReportViewController::reloadSections(const std::vector<int>& sections) {
    tableView()->reloadSections(listingSections(sections), UIKit::UITableViewRowAnimation::automatic);
}

void SubFormReportViewController::insertSections(const std::vector<int>& sections) {
    const auto& table = tableView();
    if (m_presenter && !m_presenter->isDeleteMode() && table->isEditing()) table->setEditing(false, false);
    table->insertSections(listingSections(sections), UIKit::UITableViewRowAnimation::middle);
}

void SubFormReportViewController::deleteSections(const std::vector<int>& sections) {
    tableView()->deleteSections(listingSections(sections), UIKit::UITableViewRowAnimation::middle);
}

void SubFormReportViewController::beginUpdates() {
    tableView()->beginUpdates();
}

void SubFormReportViewController::endUpdates() {
    tableView()->endUpdates();
}

void SubFormReportViewController::remeasureRows(bool animated) {
    const auto& root = viewIfLoaded();
    if (root && !root->window() && presentedViewController()) {
        m_remeasuresOnAppear = true;
        return;
    }
    if (!animated) UIKit::UIView::setAnimationsEnabled(false);
    beginUpdates();
    endUpdates();
    if (!animated) UIKit::UIView::setAnimationsEnabled(true);
}

void SubFormReportViewController::scroll(const IndexPath& indexPath, bool animated) {
    Dispatch::DispatchQueue::main().async(Base::weakCallback<SubFormReportViewController>(
        weakController(), [indexPath, animated](SubFormReportViewController& self) {
            // Checked against the rows as they are when the scroll runs.
            if (!self.m_presenter || indexPath.row != 0 ||
                static_cast<std::size_t>(indexPath.section) >=
                    self.m_presenter->listedSubForm().records.size())
                return;
            self.tableView()->scrollToRow(indexPath, UIKit::UITableViewScrollPosition::top, animated);
        }));
}

void SubFormReportViewController::scroll(const std::shared_ptr<UIKit::UIView>& target, bool animated) {
    const auto& table = tableView();
    const auto rect = target->convert(target->bounds(), table.get());
    Dispatch::DispatchQueue::main().asyncAfter(
        0.2, Base::weakCallback<SubFormReportViewController>(
                 weakController(), [rect, animated](SubFormReportViewController& self) {
                     self.tableView()->scrollRectToVisible(rect, animated);
                 }));
}

void SubFormReportViewController::reloadInlineCell(const SubFormRecordViewModel& record,
                                                   const SubFormViewModel& subForm) {
    std::weak_ptr<SubFormDelegate> owner;
    if (m_presenter) owner = std::static_pointer_cast<SubFormDelegate>(m_presenter);
    inlineCell().reload(subForm, layoutType, record, owner);
}

// --- Reordering --------------------------------------------------------------------------------

void SubFormReportViewController::longPressGestureRecognized(UIKit::UIGestureRecognizer& recognizer) {
    if (!m_presenter) return;
    const auto& table = tableView();
    const auto touch = recognizer.location(table.get());
    const auto place = table->indexPathForRow(touch);
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began: {
            // No drag while a delete waits for the form or a row loads.
            const auto* row = place ? m_presenter->recordViewModel(*place) : nullptr;
            if (!row || !m_presenter->canReorder()) return;
            const auto cell = table->cellForRow(*place);
            if (!cell) return;
            m_dragged = row->entry.entryId;
            m_cellSnapShot = snapshopOfCell(*cell);
            m_cellSnapShot->setCenter(cell->center());
            m_cellSnapShot->setAlpha(0);
            table->addSubview(m_cellSnapShot);
            m_cellSnapShot->setCenter({cell->center().x, touch.y});
            m_cellSnapShot->setTransform(UIKit::CGAffineTransform::makeScale(1.05, 1.05));
            m_cellSnapShot->setAlpha(0.98);
            cell->setAlpha(0);
            cell->setHidden(true);
            return;
        }
        case UIKit::UIGestureRecognizerState::changed: {
            // Over a gap between rows the picture stays where it is.
            if (!m_dragged || !place) return;
            if (m_cellSnapShot) m_cellSnapShot->setCenter({m_cellSnapShot->center().x, touch.y});
            if (!m_presenter->canReorder()) return;
            const auto from = m_presenter->listedSubForm().getRowNumber(*m_dragged);
            if (!from || *from == place->section) return;
            const auto source = IndexPath::forRow(0, *from);
            m_presenter->swapRecords(source, IndexPath::forRow(0, place->section));
            // Each row is a section of its own: the whole section moves (a row
            // moved between sections would leave one empty), and the sections
            // between shift by one.
            table->moveSection(*from, place->section);
            return;
        }
        default:
            endReorder();
            return;
    }
}

void SubFormReportViewController::cancelReorder() {
    endReorder();
}

void SubFormReportViewController::endReorder() {
    if (!m_dragged) return;
    const auto row = m_presenter ? m_presenter->listedSubForm().getRowNumber(*m_dragged) : std::nullopt;
    m_dragged.reset();
    const auto cell = row ? tableView()->cellForRow(IndexPath::forRow(0, *row)) : nullptr;
    if (cell) {
        cell->setHidden(false);
        if (m_cellSnapShot) {
            m_cellSnapShot->setCenter(cell->center());
            m_cellSnapShot->setTransform(UIKit::CGAffineTransform::identity());
            m_cellSnapShot->setAlpha(0);
        }
        cell->setAlpha(1);
    }
    if (m_cellSnapShot) m_cellSnapShot->removeFromSuperview();
    m_cellSnapShot.reset();
}

std::shared_ptr<UIKit::UIImageView> SubFormReportViewController::snapshopOfCell(
    const UIKit::UIView& inputView) {
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 0;
    format.opaque = false;
    const auto picture =
        UIKit::UIGraphicsImageRenderer(inputView.bounds().size, format).image([&](UIKit::CGContext& context) {
            inputView.layer().renderIn(context);
        });
    auto snapshot = UIKit::UIView::make<UIKit::UIImageView>(picture);
    auto& layer = snapshot->layer();
    layer.setMasksToBounds(false);
    layer.setCornerRadius(0);
    layer.setShadowOffset({-5, 0});
    layer.setShadowRadius(5);
    layer.setShadowOpacity(0.4f);
    return snapshot;
}

// --- Table --------------------------------------------------------------------------------------

long SubFormReportViewController::numberOfSections(UIKit::UITableView&) {
    return m_presenter ? static_cast<long>(m_presenter->listedSubForm().records.size()) : 0;
}

long SubFormReportViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? 1 : 0;
}

std::shared_ptr<UIKit::UITableViewCell> SubFormReportViewController::cellForRow(UIKit::UITableView& table,
                                                                                const IndexPath& indexPath) {
    const auto* listed = m_presenter ? m_presenter->recordViewModel(indexPath) : nullptr;
    if (!listed)
        return UIKit::UIView::make<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "cell");
    // A copy: filling the inline editor may change the listed rows.
    const std::optional<SubFormRecordViewModel> row = *listed;
    const auto& subForm = m_presenter->listedSubForm();
    switch (row->mode) {
        case SubFormRecordMode::expanded: {
            reloadInlineCell(*row, subForm);
            m_presenter->setSubFormCallBack(inlineCell().weakCallBack());
            return m_inlineCell;
        }
        case SubFormRecordMode::loading: {
            auto cell = table.dequeueReusableCell(FormLoaderCell::reuseIdentifier, indexPath);
            if (auto* loader = dynamic_cast<FormLoaderCell*>(cell.get()))
                loader->activityIndicator()->startAnimating();
            return cell;
        }
        case SubFormRecordMode::normal:
            break;
    }
    auto cell = table.dequeueReusableCell(SubFormReportCell::reuseIdentifier, indexPath);
    if (auto* summary = dynamic_cast<SubFormReportCell*>(cell.get())) {
        summary->setTitle(row->displayText);
        summary->setError(row->errors.empty() ? std::nullopt
                                              : std::optional(KQLocalizedString("form.subform.error")));
        summary->setRecordImage(rowImage(subForm, row->entry.entryId));
        if (subForm.isCustomSortEnabled)
            summary->setDragHandleShown(true);
        else
            summary->hideDragCellIconView();
        // A reused cell may be the one a drag hid; only the dragged row hides.
        const bool dragged = m_dragged && *m_dragged == row->entry.entryId;
        summary->setHidden(dragged);
        summary->setAlpha(dragged ? 0 : 1);
    }
    if (!cell) return cell;
    cell->setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    cell->setSelected(false);
    cell->setUserInteractionEnabled(true);
    const bool ticked = m_presenter->isRowSelected(indexPath);
    if (ticked) cell->setSelected(true);
    // The rows the delete button will take carry a tick while delete mode lasts.
    cell->setAccessoryType(ticked && m_presenter->isDeleteMode()
                               ? UIKit::UITableViewCellAccessoryType::checkmark
                               : UIKit::UITableViewCellAccessoryType::none);
    if (m_presenter->isDeleteMode()) {
        cell->setSelectionStyle(UIKit::UITableViewCellSelectionStyle::default_);
        cell->setUserInteractionEnabled(m_presenter->canInteract());
    }
    return cell;
}

UIKit::UITableViewCellEditingStyle SubFormReportViewController::editingStyleForRow(UIKit::UITableView& table,
                                                                                   const IndexPath&) {
    return table.isEditing() ? UIKit::UITableViewCellEditingStyle::delete_
                             : UIKit::UITableViewCellEditingStyle::none;
}

void SubFormReportViewController::commitEditingStyle(UIKit::UITableView&, UIKit::UITableViewCellEditingStyle,
                                                     const IndexPath& indexPath) {
    if (m_presenter) m_presenter->deleteRecord(static_cast<int>(indexPath.section));
}

CGFloat SubFormReportViewController::heightForRow(UIKit::UITableView&, const IndexPath& indexPath) {
    const auto* row = m_presenter ? m_presenter->recordViewModel(indexPath) : nullptr;
    if (row && row->mode == SubFormRecordMode::expanded && m_inlineCell && m_inlineCell->controller())
        return m_inlineCell->editorHeight();
    return UIKit::UITableView::automaticDimension;
}

CGFloat SubFormReportViewController::estimatedHeightForRow(UIKit::UITableView&, const IndexPath& indexPath) {
    return m_presenter ? m_presenter->estimatedHeightForRow(indexPath) : 44;
}

CGFloat SubFormReportViewController::heightForHeader(UIKit::UITableView&, long section) {
    const auto* row = m_presenter ? m_presenter->recordViewModel(IndexPath::forRow(0, section)) : nullptr;
    return row && row->mode == SubFormRecordMode::expanded ? 55 : 15;
}

std::shared_ptr<UIKit::UIView> SubFormReportViewController::viewForHeader(UIKit::UITableView&, long section) {
    const auto* row = m_presenter ? m_presenter->recordViewModel(IndexPath::forRow(0, section)) : nullptr;
    if (!row || row->mode != SubFormRecordMode::expanded) return nullptr;
    auto container = UIKit::UIView::make();
    auto bar = UIKit::UIView::make();
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    bar->setBackgroundColor(namedColor("subform_tap_collapse_header_bg_color",
                                       UIKit::UIColor(249 / 255.0, 249 / 255.0, 249 / 255.0, 1)));
    bar->setAccessibilityIdentifier("subform_collapse");
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setText("Tap here to collapse");
    label->setFont(UIKit::UIFont::systemFont(14));
    label->setTextColor(namedColor("subform_collapse_header_text", UIKit::UIColor(0, 0, 0, 0.6)));
    auto arrow = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icArrowUp));
    arrow->setTranslatesAutoresizingMaskIntoConstraints(false);
    arrow->setTintColor(UIKit::UIColor(0.4, 0.4, 0.4, 1));
    container->addSubview(bar);
    bar->addSubview(label);
    bar->addSubview(arrow);
    activateConstraints({
        horizontalEdgesEqual(*bar, *container),
        {bar->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
         bar->heightAnchor().constraintEqualToConstant(40),
         label->leadingAnchor().constraintEqualTo(bar->leadingAnchor(), 15),
         label->centerYAnchor().constraintEqualTo(bar->centerYAnchor()),
         arrow->trailingAnchor().constraintEqualTo(bar->trailingAnchor(), -15),
         arrow->centerYAnchor().constraintEqualTo(label->centerYAnchor())},
    });
    bar->addGestureRecognizer(
        std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback<SubFormReportViewController>(
            weakController(), [](SubFormReportViewController& self) { self.collapseInLineCell(); })));
    return container;
}

void SubFormReportViewController::collapseInLineCell() {
    if (m_presenter) m_presenter->collapseExpandedRecords();
}

void SubFormReportViewController::didSelectRow(UIKit::UITableView&, const IndexPath& indexPath) {
    if (!m_presenter) return;
    m_presenter->didSelectRow(indexPath);
    // A tap in delete mode ticks or unticks the row.
    if (m_presenter->isDeleteMode() && m_presenter->recordViewModel(indexPath)) reloadRows({indexPath});
}

}  // namespace plexora
