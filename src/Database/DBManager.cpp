#include "Database/DBManager.h"

#include "Database/AddressMapInfo+JSON.h"
#include "Database/SQLiteTable.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/FileManager.h"
#include "Foundation/JSONSerialization.h"
#include "Promise/Promise.h"

#include <filesystem>
#include <mutex>

namespace plexora {

MetaTableKeys MetaTableKeys::reportSearchHistory(const RIRavaRodidirov::ComponentProtocol& report) {
    return MetaTableKeys(Case::reportSearchHistory,
                         report.workSpaceName() + "_" + report.appLinkName() + "_" + report.linkName());
}

namespace {

const char* boolText(bool value) {
    return value ? "true" : "false";
}

std::vector<SQLiteColumn> reportSearchColumns() {
    return {{.name = "unique_key", .type = SQLiteType::text, .isUnique = true},
            {.name = "json_data", .type = SQLiteType::blob}};
}

std::vector<SQLiteColumn> addressRecentsColumns() {
    return {{.name = "address_info", .type = SQLiteType::blob}};
}

struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<DBManager> instance;
};

SharedSlot& sharedSlot() {
    static auto* slot = new SharedSlot();
    return *slot;
}

}  // namespace

DBManager::DBManager(std::shared_ptr<SQLiteDatabase> database, Base::Error openError)
    : m_database(std::move(database)), m_openError(std::move(openError)) {}

DBManager::~DBManager() = default;

DBManager& DBManager::shared() {
    auto& slot = sharedSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.instance) {
        auto made = createDBOnDocuments(fileName);
        if (made) {
            slot.instance = std::move(made).value();
        } else {
            RIRavaRodidirov::printOnDebug("Local database unavailable: " +
                                          made.error()->localizedDescription());
            slot.instance = std::shared_ptr<DBManager>(new DBManager(nullptr, made.error()));
        }
    }
    return *slot.instance;
}

void DBManager::resetShared() {
    auto& slot = sharedSlot();
    std::lock_guard lock(slot.mutex);
    slot.instance.reset();
}

Base::Expected<std::shared_ptr<DBManager>, Base::Error> DBManager::createDBOnDocuments(
    const std::string& name) {
    const auto documents =
        Foundation::FileManager::defaultManager().urls(Foundation::SearchPathDirectory::documentDirectory);
    if (documents.empty()) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("No Documents folder for the local database"));
    }
    return make((std::filesystem::path(documents.front()) / name).string());
}

Base::Expected<std::shared_ptr<DBManager>, Base::Error> DBManager::make(const std::string& dbpath) {
    auto database = SQLiteDatabase::open(dbpath, Dispatch::DispatchQueue::create(queueLabel));
    if (!database) return Base::makeUnexpected(database.error());
    // The tables are made before anything else reaches the queue, and a
    // database without them is no database to hand out.
    Base::Error tableError;
    database.value()->queue().sync([&] {
        for (auto* create : {&createReportSearchTableNow, &createAddressRecentsTableNow}) {
            if (auto created = create(*database.value()); !created) {
                tableError = created.error();
                return;
            }
        }
    });
    if (tableError) return Base::makeUnexpected(tableError);
    return std::shared_ptr<DBManager>(new DBManager(std::move(database).value(), nullptr));
}

SQLiteDatabase::Result<bool> DBManager::createReportSearchTableNow(SQLiteDatabase& database) {
    auto created = database.createTableNow(metaTable, reportSearchColumns());
    RIRavaRodidirov::printOnDebug(std::string("Report Search Table = ") + boolText(created.hasValue()));
    return created;
}

SQLiteDatabase::Result<bool> DBManager::createAddressRecentsTableNow(SQLiteDatabase& database) {
    auto created = database.createTableNow(addressTable, addressRecentsColumns());
    RIRavaRodidirov::printOnDebug(std::string("Address Recents Table = ") + boolText(created.hasValue()));
    return created;
}

Base::Error DBManager::unavailable() const {
    return m_openError;
}

Promises::Promise<bool> DBManager::createReportSearchTable() {
    if (!m_database) return Promises::Promise<bool>::error(unavailable());
    return m_database->perform([](SQLiteDatabase& database) { return createReportSearchTableNow(database); });
}

Promises::Promise<bool> DBManager::createAddressRecentsTable() {
    if (!m_database) return Promises::Promise<bool>::error(unavailable());
    return m_database->perform(
        [](SQLiteDatabase& database) { return createAddressRecentsTableNow(database); });
}

Promises::Promise<std::optional<Foundation::Data>> DBManager::fetchData(const MetaTableKeys& key) {
    using Answer = std::optional<Foundation::Data>;
    if (!m_database) return Promises::Promise<Answer>::error(unavailable());
    return m_database->select(metaTable, "unique_key", key.uniqueKey())
        .then([](const std::vector<SQLiteRow>& rows) {
            if (rows.size() != 1) return Answer();
            auto found = rows.front().find("json_data");
            if (found == rows.front().end()) return Answer();
            return found->second.bytes();
        });
}

Promises::Promise<bool> DBManager::update(const Foundation::Data& data, const MetaTableKeys& key) {
    if (!m_database) return Promises::Promise<bool>::error(unavailable());
    struct Outcome {
        bool updated = false;
    };
    auto outcome = std::make_shared<Outcome>();
    const std::string uniqueKey = key.uniqueKey();
    // Look-up and write run as one step on the queue.
    return m_database
        ->perform([uniqueKey, data, outcome](SQLiteDatabase& db) -> SQLiteDatabase::Result<bool> {
            auto rows = db.selectNow(metaTable, std::string("unique_key"), uniqueKey);
            if (!rows) return Base::makeUnexpected(rows.error());
            if (rows.value().empty())
                return db.insertNow(metaTable, {SQLiteValue(uniqueKey), SQLiteValue(data)});
            outcome->updated = true;
            return db.updateNow(metaTable, "json_data", SQLiteValue(data), "unique_key", uniqueKey);
        })
        .then([outcome](bool result) {
            if (outcome->updated) RIRavaRodidirov::printOnDebug(std::string("result = ") + boolText(result));
            return result;
        });
}

void DBManager::storeAddressInfo(const RIRavaRodidirov::AddressMapInfo& address) {
    auto json = addressJSONData(address);
    if (!json || !m_database) return;
    m_database->insert(addressTable, {SQLiteValue(*json)}).done([](bool stored) {
        RIRavaRodidirov::printOnDebug(std::string("Address info store status - ") + boolText(stored));
    });
}

Promises::Promise<std::vector<RIRavaRodidirov::AddressMapInfo>> DBManager::retrieveAddressInfos() {
    using Answer = std::vector<RIRavaRodidirov::AddressMapInfo>;
    if (!m_database) return Promises::Promise<Answer>::error(unavailable());
    return m_database->selectAll(addressTable).then([](const std::vector<SQLiteRow>& rows) {
        Answer addresses;
        for (const auto& row : rows) {
            auto found = row.find("address_info");
            if (found == row.end()) continue;
            auto bytes = found->second.bytes();
            if (!bytes) continue;
            auto json = Foundation::JSONSerialization::jsonObject(*bytes);
            if (!json || !json.value().isDictionary()) continue;
            addresses.push_back(addressMapInfo(*json.value().asDictionary()));
        }
        return addresses;
    });
}

}  // namespace plexora
