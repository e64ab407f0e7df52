#include "RIRavaRodidirov/ReportService.h"

#include <mutex>

namespace RIRavaRodidirov {

std::string RecordValue::text(ReportViewType viewType) const {
    if (auto it = texts.find(viewType); it != texts.end()) return it->second;
    if (auto it = texts.find(ReportViewType::listing); it != texts.end()) return it->second;
    return {};
}

const RecordValue* Record::value(const std::string& columnLinkName) const {
    for (const auto& value : values) {
        if (value.columnLinkName == columnLinkName) return &value;
    }
    return nullptr;
}

const ReportColumn* ListReport::column(const std::string& linkName) const {
    for (const auto& column : columns) {
        if (column.linkName == linkName) return &column;
    }
    return nullptr;
}

KQReportService::~KQReportService() = default;

namespace {

class NoReportService final : public KQReportService {
public:
    void fetchListReport(const Component&, const ListReportAPIConfiguration&,
                         CompletionHandler<ListReport> completion, bool) override {
        fail(completion);
    }
    void fetchTotalRecordsCount(const Component&, const ReportAPIConfiguration&,
                                CompletionHandler<int> completion) override {
        fail(completion);
    }

private:
    template <class T>
    static void fail(CompletionHandler<T>& completion);
    static Base::Error unavailable() {
        return Base::makeError<Base::GenericError>("No report service is installed");
    }
};

template <class T>
void NoReportService::fail(CompletionHandler<T>& completion) {
    static const Result<T> failure{Base::makeUnexpected(unavailable())};
    completion(failure);
}

struct Slot {
    std::mutex mutex;
    std::shared_ptr<KQReportService> service;
};

Slot& slot() {
    static auto* made = new Slot();
    return *made;
}

}  // namespace

std::shared_ptr<KQReportService> KQReportService::shared() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.service) s.service = std::make_shared<NoReportService>();
    return s.service;
}

void KQReportService::setShared(std::shared_ptr<KQReportService> service) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    s.service = std::move(service);
}

}  // namespace RIRavaRodidirov
