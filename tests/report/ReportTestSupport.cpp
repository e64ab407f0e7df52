/*
 * Builds the columns, values, records and component the report tests work on, and puts the fake
 * report service in place for the lifetime of one object. The builders stack up: text() goes
 * through value(), which goes through column().
 */
#include "ReportTestSupport.h"

#include "RIRavaRodidirov/Application.h"
#include "UIKit/CGContext.h"

namespace reporttest {

RIRavaRodidirov::Column column(const std::string& linkName, int type, int propertyKind) {
    RIRavaRodidirov::ColumnProperty property;
    property.kind = static_cast<std::uint8_t>(propertyKind);
    // The link name is passed twice, so both leading name arguments hold the same text.
    return RIRavaRodidirov::Column(linkName, linkName, static_cast<RIRavaRodidirov::ColumnType>(type), property,
                                   std::nullopt, std::nullopt, RIRavaRodidirov::ColumnAccessType::standard);
}

Reports::RecordValue value(const std::string& linkName, Reports::Value::Storage storage, int type) {
    return Reports::RecordValue{column(linkName, type), Reports::Value{std::move(storage)}};
}

Reports::RecordValue text(const std::string& linkName, const std::string& content, int type) {
    return value(linkName, Reports::TextValue{content}, type);
}

Reports::Record record(const std::string& id, std::vector<Reports::RecordValue> values) {
    Reports::Record made;
    made.recordID = id;
    made.values = std::move(values);
    return made;
}

RIRavaRodidirov::Component reportComponent(const std::string& linkName) {
    auto application = RIRavaRodidirov::Application::minimal("acme", "crm", "CRM");
    // The title stays "Orders" whatever link name is asked for; tests tell components apart by
    // link name alone.
    return RIRavaRodidirov::Component(application, linkName, "Orders", RIRavaRodidirov::ComponentType::report, false,
                                      RIRavaRodidirov::ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
}

InstalledReportService::InstalledReportService() : service(std::make_shared<FakeReportService>()) {
    RIRavaRodidirov::KQReportService::setShared(service);
}

InstalledReportService::~InstalledReportService() {
    // Leaves no shared service at all instead of restoring an earlier one, so two of these must
    // not overlap: the first to go would also remove the other's fake.
    RIRavaRodidirov::KQReportService::setShared(nullptr);
}

Base::Error testError(const std::string& message) {
    return Base::makeError<Base::GenericError>(message);
}

}  // namespace reporttest

namespace reporttest {
Foundation::Data pngBytes(int width, int height) {
    // The optional result is dereferenced unchecked, so the size must be one that can be encoded.
    return *UIKit::Bitmap(width, height).pngData();
}
}  // namespace reporttest
