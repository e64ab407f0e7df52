/*
 * Turns one stored record into table rows when the object is built and keeps them beside copies of
 * the record and its report. The constructor runs generateSectionModel(), which picks cell class,
 * reuse identifier and content by each value's kind. Sub-form rows pass through
 * arrayValuesAttributedString(), which flattens their values, pictures included, into one
 * attributed text. The rows are not updated later, so a changed record or report needs a new data
 * source.
 */
#include "OfflineRecords/DetailView/OfflineSummaryDatablockDataSource.h"

#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/FileManager.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::OfflineRecordValue;

namespace {

// The size preference is read on every call and added to a base of 14: a preference of 2 gives 16.
UIFont datablockValueFont() {
    return FontManager::shared().customFont(14 + preferredTextSize(), UIFontWeight::regular);
}

// Falls back to the address when the link has no title, so the row is not blank. Without a font
// the attribute is left out altogether.
NSAttributedString linkText(const OfflineRecordValue::Link& link, std::optional<UIFont> font) {
    Attributes attributes{{std::string(NSAttributedStringKey::link), link.url}};
    if (font) attributes.emplace(std::string(NSAttributedStringKey::font), *font);
    return NSAttributedString(link.title.empty() ? link.url : link.title, attributes);
}

// Null for an empty path or a file that cannot be read, so the caller has to check before using
// the size.
std::shared_ptr<UIImage> storedImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const auto data = Foundation::FileManager::defaultManager().contents(path);
    return data ? imageWithData(*data) : nullptr;
}

}  // namespace

// Text and file rows carry an identifier the page controller has registered. An image row carries
// one of its own and sets uniqueIdentifier, which makes the controller create the cell itself.
OfflineSummaryDatablockDataSource::CellModel::CellModel(CellClass cellClass_, bool uniqueIdentifier_,
                                                        std::string identifier_, std::string columnName,
                                                        OfflineValue value)
    : cellClass(cellClass_),
      uniqueIdentifier(uniqueIdentifier_),
      identifier(std::move(identifier_)),
      m_columnName(std::move(columnName)),
      m_value(std::move(value)) {}
// Declaring the copies suppresses the implicit moves, so a growing vector of models copies them.
OfflineSummaryDatablockDataSource::CellModel::CellModel(const CellModel&) = default;
OfflineSummaryDatablockDataSource::CellModel& OfflineSummaryDatablockDataSource::CellModel::operator=(
    const CellModel&) = default;
OfflineSummaryDatablockDataSource::CellModel::~CellModel() = default;

OfflineSummaryDatablockDataSource::OfflineSummaryDatablockDataSource(RIRavaRodidirov::OfflineRecord record,
                                                                     RIRavaRodidirov::OfflineReport report)
    : m_record(std::move(record)), m_report(std::move(report)) {
    // Runs in the body because it reads m_record, which the initializer list has to fill first.
    m_sections.models = generateSectionModel();
}

OfflineSummaryDatablockDataSource::~OfflineSummaryDatablockDataSource() = default;

std::string OfflineSummaryDatablockDataSource::pageString() const {
    const auto& records = m_report.records;
    const auto found = std::find(records.begin(), records.end(), m_record);
    // The iterator distance counts from 0, hence the 1 added: the second of five records gives 1 +
    // 1 = 2 with a count of 5.
    const long position = found == records.end() ? 0 : static_cast<long>(found - records.begin()) + 1;
    return Strings::recordsummaryLabelOf(position, static_cast<long>(records.size()));
}

std::vector<OfflineSummaryDatablockDataSource::SectionModel>
OfflineSummaryDatablockDataSource::generateSectionModel() const {
    // The one section is returned even for a record without values; the table then has a section
    // with no rows.
    SectionModel section;
    for (const auto& value : m_record.values) {
        const auto& name = value.name;
        std::visit(
            [&](const auto& payload) {
                using T = std::decay_t<decltype(payload)>;
                if constexpr (std::is_same_v<T, OfflineRecordValue::Link>) {
                    section.cellModels.emplace_back(CellClass::text, false,
                                                    OfflineSummaryTextCell::reuseIdentifier, name,
                                                    linkText(payload, std::nullopt));
                } else if constexpr (std::is_same_v<T, OfflineRecordValue::Text>) {
                    section.cellModels.emplace_back(
                        CellClass::text, false, OfflineSummaryTextCell::reuseIdentifier, name, payload.text);
                } else if constexpr (std::is_same_v<T, OfflineRecordValue::Image>) {
                    // Each picture keeps a cell of its own.
                    section.cellModels.emplace_back(
                        CellClass::image, true,
                        std::string(OfflineSummaryImageCell::reuseIdentifier) + newUUIDString(), name,
                        Foundation::URL::fileURLWithPath(payload.path));
                } else if constexpr (std::is_same_v<T, OfflineRecordValue::File>) {
                    section.cellModels.emplace_back(CellClass::file, false,
                                                    OfflineSummaryFileCell::reuseIdentifier, name,
                                                    Foundation::URL::fileURLWithPath(payload.path));
                } else if constexpr (std::is_same_v<T, OfflineRecordValue::SubForm>) {
                    // One text holds all rows of the sub-form: "A B" and "C" give "A B \nC". The
                    // break goes before every row but the first, so none is left at the end. A
                    // sub-form without rows still gets its cell, with an empty text.
                    NSMutableAttributedString rows;
                    for (std::size_t i = 0; i < payload.rows.size(); ++i) {
                        if (i > 0) rows.append(NSAttributedString(" \n"));
                        rows.append(arrayValuesAttributedString(payload.rows[i].values));
                    }
                    section.cellModels.emplace_back(CellClass::text, false,
                                                    OfflineSummaryTextCell::reuseIdentifier, name,
                                                    NSAttributedString(rows));
                }
                // The sixth kind gets no row.
            },
            value.value);
    }
    return {section};
}

NSAttributedString OfflineSummaryDatablockDataSource::arrayValuesAttributedString(
    const std::vector<OfflineRecordValue>& values) {
    NSMutableAttributedString line;
    const UIFont font = datablockValueFont();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& value = values[i].value;
        // Cleared only by a picture that cannot be read. For "a", such a picture and "b", only the
        // space after "a" is added, which gives "a b".
        bool separated = true;
        if (const auto* text = std::get_if<OfflineRecordValue::Text>(&value)) {
            line.append(NSAttributedString(text->text,
                                           Attributes{{std::string(NSAttributedStringKey::font), font},
                                                      {std::string(NSAttributedStringKey::foregroundColor),
                                                       ColorConstants::label().value_or(UIColor::black())}}));
        } else if (const auto* link = std::get_if<OfflineRecordValue::Link>(&value)) {
            line.append(linkText(*link, font));
        } else if (const auto* image = std::get_if<OfflineRecordValue::Image>(&value)) {
            // A picture that cannot be read adds nothing, not even its separator.
            auto picture = storedImage(image->path);
            separated = picture != nullptr;
            // The height is the divisor below, so a picture of no height gets no attachment.
            if (picture && picture->size().height > 0) {
                auto attachment = std::make_shared<NSTextAttachment>(picture);
                const CGRect old = attachment->bounds();
                // Fixes the height at 200 and keeps the proportions: a picture 400 wide and 800
                // high is shown 200 * 400 / 800 = 100 wide.
                attachment->setBounds(
                    CGRect{old.origin, {200 * picture->size().width / picture->size().height, 200}});
                line.append(NSAttributedString::withAttachment(attachment));
            }
        }
        if (separated && i + 1 < values.size()) line.append(NSAttributedString(" "));
    }
    return NSAttributedString(line);
}

}  // namespace plexora
