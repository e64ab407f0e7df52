/*
 * Draws one record through a custom layout. The constructor builds the panel's views and sorts
 * those with placeholders into two groups: m_viewDictionary for elements bound to one field, and
 * m_multipleFields for the remaining texts. refreshView then fills both groups from a record, and
 * may run again with other records on the same views; pictures arrive later and are checked
 * against m_recordID. spokenText reads the visible texts in view order for speech and caches that
 * order between calls.
 */
#include "Report/Layout/ReportLayoutView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/ImageView.h"
#include "OML/OMLPageViews/PanelColumnView.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Report/ReportUtilities.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Data.h"
#include "Promise/Promise.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextView.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::Record;
using RR::Reports::RecordValue;

ReportLayoutViewDelegate::~ReportLayoutViewDelegate() = default;

// Layouts are to be made here and not by the constructor alone: the text views need a weak pointer
// to the finished layout, and that takes a shared owner. download relies on the same shared
// ownership.
std::shared_ptr<ReportLayoutView> ReportLayoutView::make(OMLKit::PagePanel panel,
                                                         RR::ReportViewType viewType) {
    auto view = std::make_shared<ReportLayoutView>(std::move(panel), viewType);
    // Text elements hand link taps to the layout, held weakly.
    auto asDelegate = std::static_pointer_cast<TextViewDelegate>(view);
    auto hook = [&](const std::shared_ptr<TextView>& text) { text->setDelegate(asDelegate); };
    for (auto& [name, element] : view->m_viewDictionary)
        if (auto text = std::dynamic_pointer_cast<TextView>(element)) hook(text);
    for (auto& [text, names] : view->m_multipleFields) hook(text);
    return view;
}

ReportLayoutView::ReportLayoutView(OMLKit::PagePanel panel, RR::ReportViewType viewType)
    : m_panel(std::move(panel)), m_viewType(viewType) {
    // Record layouts have no page: nothing is downloaded or tapped through one.
    m_panelView = PageParentView::make<PagePanelView>(m_panel, false, std::weak_ptr<PageDelegate>());
    m_panelView->setBackgroundColor(UIKit::UIColor::clear());
    addSubview(m_panelView);
    fillSuperView(*m_panelView);
    // Must come before the loops below, since it fills the two groups they prepare for refreshing.
    findWritableViews(*m_panelView);
    // Bound fields point at the keys and elements inside m_viewDictionary, so entries must not be
    // removed or replaced from here on. The casts are done once here, which spares each refresh
    // from finding out an element's type again.
    for (const auto& [linkName, element] : m_viewDictionary) {
        auto* text = dynamic_cast<TextView*>(element.get());
        const bool picture = !text && (dynamic_cast<ImageView*>(element.get()) ||
                                       dynamic_cast<PanelColumnView*>(element.get()));
        m_boundFields.push_back({&linkName, &element, text, picture, {}});
    }
    // One style for each text with several fields, at the same index; refreshView reads the two
    // vectors side by side.
    m_multipleFieldStyles.resize(m_multipleFields.size());
}

ReportLayoutView::~ReportLayoutView() = default;

// Walks down from rootView, sets the colors of the views it meets and files each element that
// names a field. Texts and images end the walk, while plain containers and columns without a
// background image URL are searched further.
void ReportLayoutView::findWritableViews(UIKit::UIView& rootView) {
    const LinkNameMatcher matcher;
    for (const auto& subview : rootView.subviews()) {
        if (auto* column = dynamic_cast<PanelColumnView*>(subview.get())) {
            column->setBackgroundColor(column->dynamicBgColor());
            // Record layouts name no alignment: their texts take the column's
            // width and wrap there.
            column->panelColumnView()->setAlignment(UIKit::UIStackViewAlignment::fill);
        }
        if (auto* leaf = dynamic_cast<BaseView*>(subview.get()))
            leaf->contentView()->setBackgroundColor(leaf->dynamicBgColor());
        if (auto* image = dynamic_cast<ImageView*>(subview.get()))
            image->textLabel()->setTextColor(image->dynamicTextColor());

        if (auto text = std::dynamic_pointer_cast<TextView>(subview)) {
            auto names = matcher.getFieldLinkName(text->textable().value);
            // Exactly one placeholder binds the text to that field, and refreshView then sets the
            // whole text from the field's value. If two elements name the same field, the later
            // one takes the entry.
            if (names.size() == 1) {
                if (names.front() == none) {
                    // Emptied once and filed in neither group, so no refresh touches this text
                    // again.
                    text->setAttributedText(UIKit::NSAttributedString());
                } else {
                    m_viewDictionary[names.front()] = text;
                }
            } else {
                // Holds texts with two or more placeholders and also those with none: a fixed text
                // passes through refreshView too, which gives it its font and color.
                m_multipleFields.emplace_back(text, names);
            }
            // Only the detail view turns on touches and link detection here; taps on links come
            // back through textViewShouldInteract.
            if (m_viewType == RR::ReportViewType::detail) {
                text->textLabel()->setUserInteractionEnabled(true);
                text->textLabel()->setDataDetectorTypes(UIKit::UIDataDetectorTypes::link);
            }
        } else if (auto image = std::dynamic_pointer_cast<ImageView>(subview)) {
            auto names = matcher.getFieldLinkName(image->imageProperties().value);
            // A picture can show one value, so only the first name counts; an image without a
            // placeholder is not bound to the record.
            if (!names.empty()) m_viewDictionary[names.front()] = image;
        } else if (auto column = std::dynamic_pointer_cast<PanelColumnView>(subview);
                   column && column->panelColumn().bgImageURL) {
            auto names = matcher.getFieldLinkName(*column->panelColumn().bgImageURL);
            if (!names.empty()) m_viewDictionary[names.front()] = column;
        } else {
            findWritableViews(*subview);
        }
    }
}

namespace {

std::shared_ptr<UIKit::UIImage> brokenImage() {
    return UIKit::UIImage::named("img_broken", frameworkBundle());
}

// Rows show many of the texts they showed before (a status, a priority): a
// text already shown is not set again, which would measure it once more and
// mark the row for layout.
void showLayoutText(TextView& view, UIKit::NSAttributedString text) {
    if (view.textLabel()->textStorage() == text) return;
    view.setAttributedText(std::move(text));
}

// The same for a plain value, whose text is not made when it is shown already.
void showPlainText(TextView& view, std::string text, const UIKit::SharedAttributes& attributes) {
    if (view.textLabel()->textStorage().isText(text, attributes)) return;
    view.setAttributedText(UIKit::NSAttributedString(std::move(text), attributes));
}

}  // namespace

// The preferred text size is read once per refresh, not per field (the
// category lookup compares its name with each known one), and an element's
// font is made again only when that size changes.
const ReportLayoutView::FieldStyle& ReportLayoutView::styleFor(TextView& text, FieldStyle& style,
                                                               UIKit::CGFloat preferredSize) {
    if (style.preferredSize != preferredSize) {
        const auto base = text.font();
        // Works out as the element's own size plus the preferred size minus 2: a 14-point font
        // with a preferred size of 3 becomes 14 - 5 - 2 + 3 + 5 = 15, and a preferred size of 2
        // leaves it at 14.
        style.font = base.withSize(base.pointSize() - 5 - 2 + preferredSize + 5);
        style.preferredSize = preferredSize;
        // The shared attributes contain the old font. plainAttributes does not compare fonts, so
        // it would go on using them if they were not dropped here.
        style.attributes.reset();
    }
    // Read on every call, because the color can change while the text size, which guards the
    // cached font, stays the same.
    style.color = text.dynamicTextColor();
    return style;
}

// Made again when what they hold changes; the font changes only with the
// text size, which drops them.
const UIKit::SharedAttributes& ReportLayoutView::plainAttributes(FieldStyle& style, bool underline,
                                                                 UIKit::NSTextAlignment alignment) {
    // The color is compared with attributesColor, the one the attributes were made with;
    // style.color was already overwritten by styleFor and would not show that it changed.
    if (!style.attributes || style.underline != underline || style.alignment != alignment ||
        !(style.attributesColor == style.color)) {
        style.attributes = ReportUtilities::textAttributes(style.font, style.color, underline, alignment);
        style.attributesColor = style.color;
        style.underline = underline;
        style.alignment = alignment;
    }
    return style.attributes;
}

// Remembers where the field stood in the last record and tries that place first. The range and the
// link name are checked, so a record with another column order only costs the full lookup. Returns
// null when the record has no such field.
const RecordValue* ReportLayoutView::valueFor(const Record& record, BoundField& field) {
    const auto& values = record.values;
    if (field.valueAt < values.size() && values[field.valueAt].column->linkName == *field.linkName)
        return &values[field.valueAt];
    const auto* found = record.recordValue(*field.linkName);
    // The lookup returns a pointer into record.values, so the distance from the start is the
    // index: the third value gives 2. A miss leaves the old place as it was.
    if (found) field.valueAt = std::size_t(found - values.data());
    return found;
}

// Covers the two kinds of element that can hold a picture; any other view is left alone.
void ReportLayoutView::showBroken(UIKit::UIView& element) {
    if (auto* column = dynamic_cast<PanelColumnView*>(&element)) {
        column->bgImageView()->setImage(brokenImage());
        column->bgImageView()->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    } else if (auto* image = dynamic_cast<ImageView*>(&element)) {
        image->setImage(brokenImage());
    }
}

// Collects the values that may serve as titles, in record order: the first fills the primary title
// and the next three the secondary one. Hidden columns, grouping columns and columns of the
// excluded types are passed over. The pointers lead into the record, so they hold only as long as
// it lives.
std::vector<const RecordValue*> ReportLayoutView::titleCandidates(const Record& record,
                                                                  const std::vector<std::string>& groupedColumns) const {
    static constexpr std::array<int, 10> excluded{10, 11, 12, 14, 15, 25, 26, 27, 28, 31};
    std::vector<const RecordValue*> candidates;
    for (const auto& value : record.values) {
        const int type = RR::rawValue(value.column->type);
        if (std::find(excluded.begin(), excluded.end(), type) != excluded.end()) continue;
        if (value.column->isHidden) continue;
        if (std::find(groupedColumns.begin(), groupedColumns.end(), value.column->linkName) !=
            groupedColumns.end())
            continue;
        candidates.push_back(&value);
    }
    return candidates;
}

UIKit::NSAttributedString ReportLayoutView::secondaryTitleText(const Record& record,
                                                               const std::vector<std::string>& groupedColumns,
                                                               const UIKit::UIFont& font,
                                                               const std::optional<UIKit::UIColor>& color,
                                                               bool reflectFormatting) const {
    auto candidates = titleCandidates(record, groupedColumns);
    UIKit::NSMutableAttributedString out;
    // Starts at 1 because candidate 0 is the primary title. Empty values are skipped but still use
    // up one of the three places: candidates A, B, empty, D, E give "B, D", and E is not reached.
    for (std::size_t i = 1; i < candidates.size() && i <= 3; ++i) {
        const auto& value = *candidates[i];
        // Tested before the separator is added, so an empty value leaves no stray comma behind.
        if (value.value.string(value.column, m_viewType, std::nullopt).empty()) continue;
        if (!out.empty())
            out.append(UIKit::NSAttributedString(", ", {{std::string(UIKit::NSAttributedStringKey::font), font}}));
        out.append(ReportUtilities::attributedString(value, record, font, color,
                                                     {.conditionalFormatting = reflectFormatting},
                                                     UIKit::NSTextAlignment::natural, m_viewType));
    }
    return out;
}

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Blank lines and spacing are not heard.
void hear(std::string_view text, std::string& spoken) {
    // Trims the text, adds it after ", " if something was heard before, and turns its line breaks
    // into spaces: with "A" already heard, " Open\nnow " makes it "A, Open now".
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    // Past this line the text has at least one character that is not blank, so the loop that trims
    // the end needs no lower bound.
    if (first == last) return;
    while (blank(text[last - 1])) --last;
    if (!spoken.empty()) spoken += ", ";
    // Marks where the new part begins, so that only this part is searched for line breaks.
    const std::size_t from = spoken.size();
    spoken.append(text.substr(first, last - first));
    // Most texts have no line break: looked for a block at a time.
    char* const end = spoken.data() + spoken.size();
    for (char* at = spoken.data() + from;
         (at = static_cast<char*>(std::memchr(at, '\n', std::size_t(end - at))));)
        *at++ = ' ';
}

}  // namespace

// Flattens the view tree into m_readingOrder, each view before its subviews. The held pointer
// keeps a subview alive while the order refers to it; the root is passed none, as the layout would
// otherwise own itself and never be freed.
void ReportLayoutView::findReadingOrder(const UIKit::UIView& view, std::shared_ptr<const UIKit::UIView> held,
                                        std::uint32_t parent, std::uint32_t index) const {
    // An index and not a reference, because the recursive calls add to the vector and may move its
    // entries.
    const auto at = std::uint32_t(m_readingOrder.size());
    auto kind = ReadView::Kind::other;
    if (dynamic_cast<const UIKit::UILabel*>(&view)) {
        kind = ReadView::Kind::label;
    } else if (dynamic_cast<const UIKit::UITextView*>(&view)) {
        kind = ReadView::Kind::textView;
    }
    const auto& subviews = view.subviews();
    m_readingOrder.push_back(
        {&view, std::move(held), kind, 0, parent, index, std::uint32_t(subviews.size())});
    for (std::uint32_t i = 0; i < subviews.size(); ++i) findReadingOrder(*subviews[i], subviews[i], at, i);
    // Known only once all subviews are in. For a root with a label and a stack of two labels the
    // extents in order are 5, 1, 3, 1, 1.
    m_readingOrder[at].extent = std::uint32_t(m_readingOrder.size()) - at;
}

// False where a view no longer stands where the order found it: each view
// read is its superview's subview at its place, with as many subviews, so
// the tree read is the one the order was found in.
bool ReportLayoutView::readInOrder(std::string& spoken) const {
    const std::size_t count = m_readingOrder.size();
    if (count == 0 || m_readingOrder.front().view != this) return false;
    for (std::size_t at = 0; at < count;) {
        const ReadView& known = m_readingOrder[at];
        const UIKit::UIView& view = *known.view;
        // The parent comes earlier in the order and its number of subviews was checked in this
        // same pass, so the index is within range.
        if (at > 0 && m_readingOrder[known.parent].view->subviews()[known.index].get() != &view) return false;
        if (view.subviews().size() != known.children) return false;
        if (view.isHidden() || view.alpha() <= 0) {
            // Jumps over the view with all it contains: a hidden stack at 2 with an extent of 3
            // continues at 5. Changes deeper inside a hidden view go unnoticed until it is shown,
            // which does no harm as nothing in it is read.
            at += known.extent;
            continue;
        }
        // The kind was settled by a dynamic cast when the order was found, which is what permits
        // the static casts here.
        if (known.kind == ReadView::Kind::label) {
            hear(static_cast<const UIKit::UILabel&>(view).text(), spoken);
        } else if (known.kind == ReadView::Kind::textView) {
            hear(static_cast<const UIKit::UITextView&>(view).textStorage().string(), spoken);
        }
        ++at;
    }
    return true;
}

std::string ReportLayoutView::spokenText() const {
    std::string spoken;
    // Successive texts tend to be of similar length, so the last length is a good guess that saves
    // growing the string.
    spoken.reserve(m_spokenLength);
    // The cached order is tried first, and only when the tree has changed is it found again. The
    // second reading then matches, because nothing changes between finding the order and using it.
    if (!readInOrder(spoken)) {
        m_readingOrder.clear();
        findReadingOrder(*this, nullptr, 0, 0);
        // The failed reading may have stopped halfway and left some text behind, which would be
        // spoken twice.
        spoken.clear();
        readInOrder(spoken);
    }
    m_spokenLength = spoken.size();
    return spoken;
}

void ReportLayoutView::refreshView(const Record& record, const std::vector<std::string>& groupedColumns,
                                   bool reflectFormatting) {
    // Set before any download starts: a picture is shown only if this still names its record when
    // it arrives.
    m_recordID = record.recordID;
    const auto preferredSize = SystemPreferedTextSize::current().value();
    for (auto& field : m_boundFields) {
        const std::string& linkName = *field.linkName;
        TextView* text = field.text;
        // The two title names are handled before the field lookup, since their text comes from the
        // title candidates and not from a field with that name.
        if (text && linkName == primaryTitle) {
            const auto& style = styleFor(*text, field.style, preferredSize);
            auto candidates = titleCandidates(record, groupedColumns);
            showLayoutText(*text, candidates.empty()
                                      ? UIKit::NSAttributedString()
                                      : ReportUtilities::attributedString(
                                            *candidates.front(), record, style.font, style.color,
                                            {.conditionalFormatting = reflectFormatting},
                                            UIKit::NSTextAlignment::natural, m_viewType));
            continue;
        }
        if (text && linkName == secondaryTitle) {
            const auto& style = styleFor(*text, field.style, preferredSize);
            showLayoutText(*text, secondaryTitleText(record, groupedColumns, style.font, style.color,
                                                     reflectFormatting));
            continue;
        }
        const auto* value = valueFor(record, field);
        if (value && text) {
            const auto& style = styleFor(*text, field.style, preferredSize);
            const auto& props = text->textable();
            const auto alignment = UIKit::NSTextAlignment(props.alignment);
            const ReportUtilities::TextOptions options{.uppercased = props.upperCase,
                                                       .underlined = props.underline,
                                                       .conditionalFormatting = reflectFormatting};
            // Most of the work is saved here for values that need no formatting of their own: they
            // come back as a plain string that can be compared with the text on screen before an
            // attributed string is made. Without a plain form the value takes the full path below.
            if (auto plain = ReportUtilities::plainListingText(*value, record, options, m_viewType)) {
                showPlainText(*text, std::move(*plain),
                              plainAttributes(field.style, props.underline, alignment));
                continue;
            }
            showLayoutText(*text, ReportUtilities::attributedString(*value, record, style.font, style.color,
                                                                    options, alignment, m_viewType));
        } else if (value) {
            // A value bound to a picture element is loaded later; until then the element keeps
            // what it shows.
            if (field.picture) download(*value, record.recordID, *field.element);
        } else if (text) {
            // The record lacks this field, so the text is cleared and does not go on showing the
            // value of the record before it.
            showLayoutText(*text, UIKit::NSAttributedString());
        } else {
            showBroken(**field.element);
        }
    }
    const LinkNameMatcher matcher;
    for (std::size_t i = 0; i < m_multipleFields.size(); ++i) {
        const auto& [text, names] = m_multipleFields[i];
        const auto& style = styleFor(*text, m_multipleFieldStyles[i], preferredSize);
        const auto& props = text->textable();
        std::map<std::string, UIKit::NSAttributedString> values;
        for (const auto& name : names) {
            const auto* value = record.recordValue(name);
            // A field the record lacks still gets an entry, with an empty text. Without it
            // replaceLinknames would leave the placeholder as written, and "${B}" would appear on
            // screen.
            values[name] =
                value ? ReportUtilities::attributedString(*value, record, style.font, style.color,
                                                          {.uppercased = props.upperCase,
                                                           .underlined = props.underline,
                                                           .conditionalFormatting = reflectFormatting},
                                                          UIKit::NSTextAlignment(props.alignment), m_viewType)
                      : UIKit::NSAttributedString();
        }
        // With every value empty only the text's own separators would be
        // left (a lone " · "): the text shows nothing instead.
        const bool allEmpty = !names.empty() && std::all_of(values.begin(), values.end(),
                                                            [](const auto& v) { return v.second.empty(); });
        // A text without placeholders has no names and does not count as empty, so fixed texts go
        // on to the replacement below, where they only receive the base attributes.
        if (allEmpty) {
            showLayoutText(*text, UIKit::NSAttributedString());
            continue;
        }
        showLayoutText(*text,
                       matcher.replaceLinknames(props.value, values, style.font, style.color, props.underline,
                                                UIKit::NSTextAlignment(props.alignment)));
    }
}

// Starts loading a picture for file values and AR data; for any other value nothing happens. The
// callbacks hold the layout and the element, so both live until the loading ends.
void ReportLayoutView::download(const RecordValue& value, const std::string& recordID,
                                const std::shared_ptr<UIKit::UIView>& element) {
    std::optional<Promises::Promise<Foundation::Data>> picture;
    if (value.value.get<RR::Reports::FileValue>()) {
        picture = ReportServicePromises::downloadImage(value, recordID);
    } else if (const auto* ar = value.value.get<RR::Reports::ARData>()) {
        picture = ReportServicePromises::downloadARThumbnail(*ar);
    }
    if (!picture) return;
    auto self = std::static_pointer_cast<ReportLayoutView>(sharedView());
    picture->then([self, recordID, element](const Foundation::Data& data) {
               auto image = UIKit::imageWithData(data);
               // The layout may have been given another record meanwhile: a picture requested for
               // record "5" is dropped if the layout shows "7" by then.
               if (!image || self->m_recordID != recordID) return;
               if (auto* column = dynamic_cast<PanelColumnView*>(element.get())) {
                   column->bgImageView()->setImage(image);
                   column->bgImageView()->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
               } else if (auto* view = dynamic_cast<ImageView*>(element.get())) {
                   view->setImage(image);
               }
           })
        .catch_([self, recordID, element](const Base::Error&) {
            // The same check for failures, so that a late error does not put the broken image over
            // another record's picture.
            if (self->m_recordID != recordID) return;
            showBroken(*element);
        });
}

// Clears the pictures only, so that a reused layout does not show the last record's picture while
// the next one loads. Texts can stay, since refreshView sets each bound one, and keeping them lets
// it skip those that do not change.
void ReportLayoutView::resetForReuse() {
    for (const auto& [name, element] : m_viewDictionary) {
        if (auto* column = dynamic_cast<PanelColumnView*>(element.get()))
            column->bgImageView()->setImage(nullptr);
        if (auto* image = dynamic_cast<ImageView*>(element.get())) image->imageView()->setImage(nullptr);
    }
}

std::optional<bool> ReportLayoutView::textViewShouldInteract(TextView&, const std::string& url,
                                                             UIKit::NSRange, TextInteraction) {
    auto delegate = m_delegate.lock();
    // The delegate is held weakly and may be gone; no value then means that this layout has no
    // answer, which differs from refusing with false.
    if (!delegate) return std::nullopt;
    return delegate->reportLayoutViewShouldOpen(url);
}

// Replaces the text of one bound field without a refresh; the next refreshView writes over it.
// Texts with several placeholders are not in the dictionary and so cannot be reached by name, and
// unknown names or picture elements are ignored.
void ReportLayoutView::updateValueTextView(const std::string& fieldLinkName, const UIKit::NSAttributedString& text) {
    auto entry = m_viewDictionary.find(fieldLinkName);
    if (entry == m_viewDictionary.end()) return;
    if (auto* view = dynamic_cast<TextView*>(entry->second.get())) view->setAttributedText(text);
}

}  // namespace plexora
