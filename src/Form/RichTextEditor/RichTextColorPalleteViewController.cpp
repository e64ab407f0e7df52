/*
 * Shows the colour grid and carries a chosen colour to the editor. setEditor asks for the
 * selection's colour and configureView for the document's used colours; both answers arrive
 * through callbacks, are put in upper case and reload the grid. The cells are drawn from m_mode,
 * which picks the list, and m_selectedColor, which cellForItem compares as text, so a change to
 * either is followed by a reload. A tap goes to didSelectItem, which marks the colour and then
 * calls the editor method that fits tool.
 */
#include "Form/RichTextEditor/RichTextColorPalleteViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextInputViewParts.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace plexora {

namespace {

// The entries are in upper case because the selection's colour is put in upper case before
// cellForItem compares the texts; a lower-case entry would not match the colour reported by the
// page.
const std::vector<std::string>& palleteColors() {
    static const std::vector<std::string> colors = {
        "#FFFFFF", "#CCEEFF", "#CCCCFF", "#FFCDFF", "#FFCDEE", "#FFCCCC", "#CCFFCD", "#CDFFFF",
        "#C0C0C0", "#67CCFF", "#6766FF", "#FF67FE", "#FF66B2", "#FF6666", "#67FF67", "#66FEFF",
        "#666666", "#339AFF", "#1300FF", "#FF00EE", "#FF0077", "#FF0100", "#07FF00", "#00FFFF",
        "#000000", "#003367", "#030066", "#670067", "#660033", "#660000", "#006600", "#006766",
    };
    return colors;
}

std::string palleteUppercased(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The numbers of an "rgb(…)" or "rgba(…)" text, as the page writes a colour.
std::vector<long> palleteNumbers(const std::string& text) {
    // Dropping all but digits and commas removes the name, brackets and spaces at once: "rgb(204,
    // 238, 255)" becomes "204,238,255" and yields 204, 238 and 255.
    std::string kept;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == ',') kept += c;
    std::vector<long> numbers;
    std::size_t start = 0;
    while (start <= kept.size()) {
        // After the last comma find returns npos, which min turns into the text's length, so the
        // last number is read too. The next start then lies past the end and stops the loop. Empty
        // parts add no number.
        const std::size_t end = std::min(kept.find(',', start), kept.size());
        const std::string part = kept.substr(start, end - start);
        if (!part.empty()) {
            char* stop = nullptr;
            const long value = std::strtol(part.c_str(), &stop, 10);
            if (stop && *stop == '\0') numbers.push_back(value);
        }
        start = end + 1;
    }
    return numbers;
}

}  // namespace

// --- The cell ---------------------------------------------------------------------------------------

RichTextColorPalleteCollectionViewCell::RichTextColorPalleteCollectionViewCell(std::string reuseIdentifier)
    : UIKit::UICollectionViewCell(std::move(reuseIdentifier)) {
    layer().setShadowColor(UIKit::UIColor::black());
    layer().setShadowOpacity(0.1f);
    layer().setShadowRadius(1);
    layer().setShadowOffset({0, 1});
}

RichTextColorPalleteCollectionViewCell::~RichTextColorPalleteCollectionViewCell() = default;

const std::shared_ptr<UIKit::UIImageView>& RichTextColorPalleteCollectionViewCell::iconView() {
    // The icon and m_widthConstraint are made together, so code that touches the constraint has to
    // call iconView first, as redraw does.
    if (!m_iconView) {
        m_iconView = std::make_shared<UIKit::UIImageView>();
        m_iconView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto& content = contentView();
        content.addSubview(m_iconView);
        // The icon is as wide as the cell plus a constant that redraw changes. Its height is tied
        // to its width, so changing this one constraint keeps it square.
        m_widthConstraint = m_iconView->widthAnchor().constraintEqualTo(content.widthAnchor(), 0);
        activateConstraints(
            {centersEqual(*m_iconView, content),
             {m_iconView->heightAnchor().constraintEqualTo(m_iconView->widthAnchor()), m_widthConstraint}});
    }
    return m_iconView;
}

void RichTextColorPalleteCollectionViewCell::setColor(std::string color) {
    // Only stores the text; the cell keeps its old look until redraw or setSelected runs.
    m_color = std::move(color);
}

void RichTextColorPalleteCollectionViewCell::setSelected(bool selected) {
    // The base class goes first because redraw reads the new state through isSelected.
    UIKit::UICollectionViewCell::setSelected(selected);
    redraw();
}

void RichTextColorPalleteCollectionViewCell::redraw() {
    const auto& icon = iconView();
    const auto color = hexString(m_color, 1);
    if (isSelected()) {
        // The selected icon is 5 points wider than the cell, 30 for a cell of 25. The background
        // is cleared so that no filled swatch shows behind the ring, and the template image takes
        // the colour as its tint.
        m_widthConstraint->setConstant(5);
        icon->setBackgroundColor(std::nullopt);
        icon->setImage(templateImage(SharedAssets::icRteFontBgcolor));
        icon->setTintColor(color);
    } else {
        // Undoes the selected look, since a reused cell may have shown the ring for its previous
        // colour.
        m_widthConstraint->setConstant(0);
        icon->setImage(nullptr);
        icon->setBackgroundColor(color);
    }
}

void RichTextColorPalleteCollectionViewCell::layoutSubviews() {
    UIKit::UICollectionViewCell::layoutSubviews();
    // Half of the 25-point swatch, which makes it a circle; the radius has to follow any change of
    // palleteWidth.
    iconView()->layer().setCornerRadius(12.5);
}

// --- The panel --------------------------------------------------------------------------------------

RichTextColorPalleteViewController::RichTextColorPalleteViewController() : m_allColors(palleteColors()) {}

RichTextColorPalleteViewController::~RichTextColorPalleteViewController() = default;

void RichTextColorPalleteViewController::setEditor(const std::shared_ptr<RichTextEditorView>& editor) {
    // Held weakly, so the panel does not keep the editor alive. A null editor clears the old one
    // and asks for nothing.
    m_editor = editor;
    if (!editor) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The request uses the value tool has at this moment; changing tool later does not ask again.
    // The callback holds the panel weakly because the answer may come after the panel is gone, and
    // an error or an answer without text leaves the marked colour as it was.
    editor->getStyleValue(
        tool, [weak](const WebKit::JSValue& value, const std::optional<Base::Error>& error) {
            auto self = std::static_pointer_cast<RichTextColorPalleteViewController>(weak.lock());
            const auto text = value.stringValue();
            if (!self || error || !text) return;
            self->selectColorText(*text);
        });
}

void RichTextColorPalleteViewController::selectColorText(const std::string& text) {
    // A search limited to position 0 tests for a prefix, so "rgb(" and "rgba(" both take the
    // second branch. Other text is taken as a hex colour: "#ccffcd" is stored as "#CCFFCD".
    if (text.rfind("rgb", 0) != 0) {
        m_selectedColor = palleteUppercased(text);
    } else {
        const auto numbers = palleteNumbers(text);
        // With fewer than three numbers there is no colour to build, so the earlier mark stays and
        // the grid is not reloaded.
        if (numbers.size() < 3) return;
        const double alpha = numbers.size() > 3 ? static_cast<double>(numbers[3]) : 1.0;
        // UIColor takes components from 0 to 1, so 204 becomes 204 / 255 = 0.8. The colour is then
        // written back as hex to be comparable with the list entries.
        const UIKit::UIColor color(static_cast<double>(numbers[0]) / 255,
                                   static_cast<double>(numbers[1]) / 255,
                                   static_cast<double>(numbers[2]) / 255, alpha);
        m_selectedColor = palleteUppercased(hex(color));
    }
    collectionView()->reloadData();
}

const std::vector<std::string>& RichTextColorPalleteViewController::shownColors() const {
    // The item count, the cells and the taps all read the list through this method, so an index
    // means the same colour in each of them.
    return m_mode == Mode::used ? m_usedColors : m_allColors;
}

const std::shared_ptr<UIKit::UICollectionView>& RichTextColorPalleteViewController::collectionView() {
    // Built on demand because the page's answer in selectColorText can ask for the grid before
    // configureView has placed it.
    if (!m_collectionView) {
        auto layout = std::make_shared<UIKit::UICollectionViewFlowLayout>();
        layout->setItemSize({palleteWidth, palleteWidth});
        m_collectionView = std::make_shared<UIKit::UICollectionView>(UIKit::CGRect{}, layout);
        m_collectionView->setBackgroundColor(UIKit::UIColor::clear());
        // Without clipping, the shadows and the wider ring of a selected cell can reach past the
        // grid's edge without being cut off.
        m_collectionView->setClipsToBounds(false);
        // The identifier has to match the one in cellForItem, which casts the dequeued cell to
        // this class without a check.
        m_collectionView->registerCell<RichTextColorPalleteCollectionViewCell>("cell");
        // The cast goes to this class first because the data source and delegate interfaces are
        // added here, so a base controller pointer cannot be cast to them directly.
        auto self = std::static_pointer_cast<RichTextColorPalleteViewController>(sharedController());
        m_collectionView->setDataSource(std::static_pointer_cast<UIKit::UICollectionViewDataSource>(self));
        m_collectionView->setDelegate(std::static_pointer_cast<UIKit::UICollectionViewDelegate>(self));
        m_collectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_collectionView;
}

std::shared_ptr<UIKit::UIButton> RichTextColorPalleteViewController::makePageButton(const char* key) {
    auto button = makeRichTextPageButton(key);
    button->setContentEdgeInsets({0, 10, 0, 10});
    return button;
}

const std::shared_ptr<UIKit::UIButton>& RichTextColorPalleteViewController::palleteButton() {
    if (!m_palleteButton) {
        m_palleteButton = makePageButton("rte.pallette");
        // Matches the initial Mode::all; from then on the two press handlers keep the buttons in
        // step with the mode.
        m_palleteButton->setSelected(true);
        m_palleteButton->addTarget(
            std::static_pointer_cast<RichTextColorPalleteViewController>(sharedController()),
            &RichTextColorPalleteViewController::palletePressed, UIKit::UIControlEvents::touchUpInside);
    }
    return m_palleteButton;
}

const std::shared_ptr<UIKit::UIButton>& RichTextColorPalleteViewController::usedButton() {
    if (!m_usedButton) {
        m_usedButton = makePageButton("rte.used");
        // Priority 1000 is a required constraint, so the title is not squeezed when the row gets
        // narrow.
        m_usedButton->setContentCompressionResistancePriority(1000,
                                                              UIKit::NSLayoutConstraintAxis::horizontal);
        m_usedButton->addTarget(
            std::static_pointer_cast<RichTextColorPalleteViewController>(sharedController()),
            &RichTextColorPalleteViewController::usedPressed, UIKit::UIControlEvents::touchUpInside);
    }
    return m_usedButton;
}

void RichTextColorPalleteViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
}

void RichTextColorPalleteViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    // Repeated at each appearance because the bounds and safe area that set the grid's width may
    // differ from those at load time.
    configureViewMode();
}

void RichTextColorPalleteViewController::configureView() {
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    placePanel(2);
    const auto& panel = backgroundView();
    const auto& grid = collectionView();
    panel->addSubview(grid);
    panel->addSubview(toggleButton());
    m_buttonStackView = std::make_shared<UIKit::UIStackView>(
        std::vector<std::shared_ptr<UIKit::UIView>>{palleteButton(), usedButton()});
    m_buttonStackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_buttonStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    panel->addSubview(m_buttonStackView);

    auto divider = std::make_shared<UIKit::UIView>();
    divider->setBackgroundColor(FormRichTextEditorColorConstants::colorPalleteShadow());
    divider->setTranslatesAutoresizingMaskIntoConstraints(false);
    panel->addSubview(divider);

    const auto safe = panel->safeAreaLayoutGuide();
    // 380 is only the starting width; configureViewMode replaces the constant once it knows the
    // room available.
    m_collectionViewWidthConstraint = grid->widthAnchor().constraintEqualToConstant(380);
    // The views are already in the panel by now, as Auto Layout raises an error when it activates
    // a constraint between views with no common ancestor.
    UIKit::NSLayoutConstraint::activate({
        divider->widthAnchor().constraintEqualToConstant(1),
        divider->centerXAnchor().constraintEqualTo(palleteButton()->trailingAnchor()),
        divider->heightAnchor().constraintEqualTo(m_buttonStackView->heightAnchor()),
        divider->centerYAnchor().constraintEqualTo(m_buttonStackView->centerYAnchor()),
        m_buttonStackView->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        m_buttonStackView->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor()),
        m_buttonStackView->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor()),
        toggleButton()->leadingAnchor().constraintGreaterThanOrEqualTo(m_buttonStackView->trailingAnchor()),
        toggleButton()->centerYAnchor().constraintEqualTo(m_buttonStackView->centerYAnchor()),
        grid->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 35),
        grid->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor(), -35),
        grid->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        grid->topAnchor().constraintEqualTo(m_buttonStackView->bottomAnchor(), 20.5),
        m_collectionViewWidthConstraint,
    });
    // Both sets are only built here, not activated. They pin the same edges at different
    // distances, so having both active would conflict.
    m_compactConstraints = constraintsWith(compactBorderPadding, -22.5);
    m_regularConstraints = constraintsWith(regularBorderPadding, -45);

    // The used colours are requested only here, so the editor has to be set before the view loads.
    // The answer is put in upper case for the comparison in cellForItem and reloads the grid,
    // which until then has an empty second page.
    if (auto editor = m_editor.lock()) {
        editor->getUsedColors(Base::weakCallback<RichTextColorPalleteViewController>(
            weak, [](RichTextColorPalleteViewController& self, std::vector<std::string> colors,
                     const std::optional<Base::Error>&) {
                for (auto& color : colors) color = palleteUppercased(std::move(color));
                self.m_usedColors = std::move(colors);
                self.collectionView()->reloadData();
            }));
    }
    configureViewMode();
    grid->reloadData();
}

std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> RichTextColorPalleteViewController::constraintsWith(
    UIKit::CGFloat margin, UIKit::CGFloat bottom) {
    const auto safe = backgroundView()->safeAreaLayoutGuide();
    // margin is a positive inset and is negated for the trailing edge, while bottom is used as
    // given. Callers therefore pass it already negative, such as -22.5, to keep the grid above the
    // safe area's lower edge.
    return {toggleButton()->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -margin),
            m_buttonStackView->topAnchor().constraintEqualTo(safe->topAnchor(), margin),
            collectionView()->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), bottom)};
}

void RichTextColorPalleteViewController::configureViewMode() {
    // Before configureView has made the width constraint there is nothing to size, and the base
    // class's part is skipped as well.
    if (!m_collectionViewWidthConstraint) return;
    const auto& root = view();
    const auto insets = root->safeAreaInsets();
    // The 70 is the two 35-point side margins from configureView. A view 390 points wide without
    // insets leaves 320 for the grid; one of 1024 leaves 954, which is then capped at 380.
    const UIKit::CGFloat available =
        root->bounds().width() - std::abs(insets.left) - std::abs(insets.right) - 70;
    m_collectionViewWidthConstraint->setConstant(std::min<UIKit::CGFloat>(380, available));
    RichTextKeyboardPanelController::configureViewMode();
}

void RichTextColorPalleteViewController::palletePressed() {
    // Pressing the button of the page already shown does nothing. Otherwise the mode has to change
    // before the reload, since shownColors reads it.
    if (m_mode != Mode::used) return;
    m_mode = Mode::all;
    collectionView()->reloadData();
    palleteButton()->setSelected(true);
    usedButton()->setSelected(false);
}

void RichTextColorPalleteViewController::usedPressed() {
    if (m_mode != Mode::all) return;
    m_mode = Mode::used;
    collectionView()->reloadData();
    // Both buttons are set by hand, because selecting one does not deselect the other.
    palleteButton()->setSelected(false);
    usedButton()->setSelected(true);
}

long RichTextColorPalleteViewController::numberOfItems(UIKit::UICollectionView&, long) {
    return static_cast<long>(shownColors().size());
}

std::shared_ptr<UIKit::UICollectionViewCell> RichTextColorPalleteViewController::cellForItem(
    UIKit::UICollectionView& collectionView, const UIKit::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<RichTextColorPalleteCollectionViewCell>(
        collectionView.dequeueReusableCell("cell", indexPath));
    // at throws if the index lies past the end of the list shown.
    const auto& color = shownColors().at(static_cast<std::size_t>(indexPath.item()));
    cell->setColor(color);
    cell->redraw();
    // Marked through the grid, which gives every shown cell its selection.
    if (m_selectedColor == color) {
        collectionView.selectItem(indexPath, false, UIKit::UICollectionViewScrollPosition::none);
    } else {
        collectionView.deselectItem(indexPath, false);
    }
    // Setting the state on the cell redraws it with the right look, whatever a reused cell showed
    // before. While m_selectedColor is empty it equals no colour, so no cell is marked.
    cell->setSelected(m_selectedColor == color);
    return cell;
}

void RichTextColorPalleteViewController::didSelectItem(UIKit::UICollectionView&,
                                                       const UIKit::IndexPath& indexPath) {
    const auto& colors = shownColors();
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= colors.size()) return;
    // Copied, so the text no longer depends on the list while the grid reloads and the editor is
    // called.
    const std::string text = colors[index];
    // The mark is set before the colour is parsed and the editor looked up, so the tapped cell is
    // marked even if either of those steps ends the method.
    m_selectedColor = text;
    collectionView()->reloadData();
    const auto color = hexString(text, 1);
    if (!color) return;
    auto editor = m_editor.lock();
    if (!editor) return;
    // Any other tool value only moves the mark and leaves the document alone.
    if (tool == RIRavaRodidirov::RichTextTool::fontcolor) {
        editor->setTextColor(*color);
    } else if (tool == RIRavaRodidirov::RichTextTool::bgcolor) {
        editor->setTextBackgroundColor(*color);
    }
}

UIKit::CGFloat RichTextColorPalleteViewController::minimumLineSpacingForSection(
    UIKit::UICollectionView& grid, UIKit::UICollectionViewFlowLayout&, long) {
    // The 100 is four rows of 25 points. With a grid 225 high the spacing is 125 / 5 = 25, and
    // four rows with three gaps take 175, so they fit without scrolling.
    return (grid.frame().height() - 100) / 5;
}

UIKit::CGFloat RichTextColorPalleteViewController::minimumInteritemSpacingForSection(
    UIKit::UICollectionView& grid, UIKit::UICollectionViewFlowLayout&, long) {
    // The 200 is eight cells of 25 points, so it has to change along with palletePerRow or
    // palleteWidth. At the full width the gap is (380 - 200) / 9 = 20: eight cells need 200 + 7 *
    // 20 = 340, while a ninth would need 385 and so moves to the next row.
    return (grid.frame().width() - 200) / 9;
}

}  // namespace plexora
