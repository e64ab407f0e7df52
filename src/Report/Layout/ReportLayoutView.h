#pragma once
// A report's custom record layout: a markup panel whose text elements, image
// elements and column backgrounds carry field placeholders, built once and
// filled from each record it is given (texts with rendered values, pictures
// downloaded, and the reserved primary and secondary titles).

#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/TextView.h"
#include "Report/Layout/LinkNameMatcher.h"

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

// The record-detail markup cell, which handles taps on links in the layout.
class ReportLayoutViewDelegate {
public:
    virtual ~ReportLayoutViewDelegate();
    virtual bool reportLayoutViewShouldOpen(const std::string& link) = 0;
};

class ReportLayoutView : public UIKit::UIView, public TextViewDelegate {
public:
    static constexpr const char* primaryTitle = "-primary-title-";
    static constexpr const char* secondaryTitle = "-secondary-title-";
    static constexpr const char* none = "-kq_none-";

    // Builds the panel and finds its bound elements.
    static std::shared_ptr<ReportLayoutView> make(OMLKit::PagePanel panel,
                                                  RIRavaRodidirov::ReportViewType viewType);
    ReportLayoutView(OMLKit::PagePanel panel, RIRavaRodidirov::ReportViewType viewType);
    ~ReportLayoutView() override;

    // Fills the layout from a record; groupedColumns are the link names the
    // rows are grouped by, kept out of the titles.
    void refreshView(const RIRavaRodidirov::Reports::Record& record, const std::vector<std::string>& groupedColumns,
                     bool reflectFormatting);
    // The texts it shows, in reading order, as a screen reader speaks the
    // record: its row's accessibility label.
    std::string spokenText() const;
    // Drops the pictures before the view shows another record.
    void resetForReuse();
    void updateValueTextView(const std::string& fieldLinkName, const UIKit::NSAttributedString& text);

    const std::optional<std::string>& recordID() const { return m_recordID; }
    void setRecordID(std::optional<std::string> id) { m_recordID = std::move(id); }
    std::shared_ptr<ReportLayoutViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ReportLayoutViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::map<std::string, std::shared_ptr<UIKit::UIView>>& viewDictionary() const { return m_viewDictionary; }
    const std::shared_ptr<PagePanelView>& panelView() const { return m_panelView; }
    const OMLKit::PagePanel& panel() const { return m_panel; }

    // --- TextViewDelegate ------------------------------------------------------------
    std::optional<bool> textViewShouldInteract(TextView& view, const std::string& url, UIKit::NSRange range,
                                               TextInteraction interaction) override;

private:
    void findWritableViews(UIKit::UIView& rootView);
    std::vector<const RIRavaRodidirov::Reports::RecordValue*> titleCandidates(
        const RIRavaRodidirov::Reports::Record& record, const std::vector<std::string>& groupedColumns) const;
    UIKit::NSAttributedString secondaryTitleText(const RIRavaRodidirov::Reports::Record& record,
                                                 const std::vector<std::string>& groupedColumns,
                                                 const UIKit::UIFont& font, const std::optional<UIKit::UIColor>& color,
                                                 bool reflectFormatting) const;
    void download(const RIRavaRodidirov::Reports::RecordValue& value, const std::string& recordID,
                  const std::shared_ptr<UIKit::UIView>& element);
    static void showBroken(UIKit::UIView& element);

    // A text element's font and colour at the preferred text size they were made for.
    struct FieldStyle {
        UIKit::UIFont font;
        std::optional<UIKit::UIColor> color;
        UIKit::CGFloat preferredSize = -1;
        // What its plain values are shown with, and the colour, underline
        // and alignment they were made for; null until needed.
        UIKit::SharedAttributes attributes;
        std::optional<UIKit::UIColor> attributesColor;
        bool underline = false;
        UIKit::NSTextAlignment alignment = UIKit::NSTextAlignment::natural;
    };
    // A bound element as refreshView fills it, found once: the dictionary
    // does not change after the panel is built.
    struct BoundField {
        const std::string* linkName;
        const std::shared_ptr<UIKit::UIView>* element;
        TextView* text;
        bool picture;  // an image element or a column background
        FieldStyle style;
        // Where its value stood in the record filled last: the records of a
        // page hold their columns in one order.
        std::size_t valueAt = 0;
    };
    static const RIRavaRodidirov::Reports::RecordValue* valueFor(
        const RIRavaRodidirov::Reports::Record& record, BoundField& field);
    static const FieldStyle& styleFor(TextView& text, FieldStyle& style, UIKit::CGFloat preferredSize);
    static const UIKit::SharedAttributes& plainAttributes(FieldStyle& style, bool underline,
                                                          UIKit::NSTextAlignment alignment);

    OMLKit::PagePanel m_panel;
    RIRavaRodidirov::ReportViewType m_viewType;
    std::shared_ptr<PagePanelView> m_panelView;
    std::map<std::string, std::shared_ptr<UIKit::UIView>> m_viewDictionary;
    std::vector<std::pair<std::shared_ptr<TextView>, std::vector<std::string>>> m_multipleFields;
    std::vector<BoundField> m_boundFields;
    std::vector<FieldStyle> m_multipleFieldStyles;
    std::optional<std::string> m_recordID;
    std::weak_ptr<ReportLayoutViewDelegate> m_delegate;

    // The layout's views in the order spokenText reads them, with what each
    // is to it and where it stands: the tree is read by these instead of
    // asking each view's class, and found again once a view no longer stands
    // where it stood.
    struct ReadView {
        enum class Kind : unsigned char { other, label, textView };
        const UIKit::UIView* view;
        std::shared_ptr<const UIKit::UIView> held;  // no other view takes its place; null for the layout
        Kind kind;
        std::uint32_t extent;    // the view and every view below it
        std::uint32_t parent;    // the superview's place in the order
        std::uint32_t index;     // its place among the superview's subviews
        std::uint32_t children;  // its subviews
    };
    void findReadingOrder(const UIKit::UIView& view, std::shared_ptr<const UIKit::UIView> held,
                          std::uint32_t parent, std::uint32_t index) const;
    bool readInOrder(std::string& spoken) const;
    mutable std::vector<ReadView> m_readingOrder;
    mutable std::size_t m_spokenLength = 0;  // what the row said last, to make room for
};

}  // namespace plexora
