#pragma once
// The library's own small store on the device: JSON documents under fixed
// keys and the recently picked addresses, in "plexora_app_db.sqlite" in the
// Documents folder. Every statement runs on the serial queue
// "plexora-app-db-queue"; results arrive on the main queue.

#include "Database/MetaTableKeys.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"
#include "RIRavaRodidirov/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class SQLiteDatabase;

class DBManager {
public:
    static constexpr const char* fileName = "plexora_app_db.sqlite";
    static constexpr const char* queueLabel = "plexora-app-db-queue";
    static constexpr const char* metaTable = "AppMetaTable";
    static constexpr const char* addressTable = "AddressRecentsMetaTable";

    // Made on first use in the current Documents folder. When the file cannot
    // be opened the instance still exists and every call fails with the
    // reason, so callers see an error instead of a crash.
    static DBManager& shared();
    // Drops the shared instance; the next use opens the file again (tests,
    // and a host that changes its sandbox).
    static void resetShared();

    static Base::Expected<std::shared_ptr<DBManager>, Base::Error> createDBOnDocuments(
        const std::string& name);
    // Opens the file and makes both tables; fails with the reason when either
    // cannot be had.
    static Base::Expected<std::shared_ptr<DBManager>, Base::Error> make(const std::string& dbpath);

    ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    const std::shared_ptr<SQLiteDatabase>& database() const { return m_database; }

    // The document stored under the key; none when there is none (or more
    // than one row carries the key).
    Promises::Promise<std::optional<Foundation::Data>> fetchData(const MetaTableKeys& key);
    // Replaces the document under the key, or adds it; one step on the queue,
    // so two writes of one key leave one row.
    Promises::Promise<bool> update(const Foundation::Data& data, const MetaTableKeys& key);
    // Adds one row; no limit, no duplicate check.
    void storeAddressInfo(const RIRavaRodidirov::AddressMapInfo& address);
    // Every readable address, oldest first; unreadable rows are skipped.
    Promises::Promise<std::vector<RIRavaRodidirov::AddressMapInfo>> retrieveAddressInfos();

    // Each table again (existing tables and rows are kept); the failure is
    // the promise's.
    Promises::Promise<bool> createReportSearchTable();
    Promises::Promise<bool> createAddressRecentsTable();

private:
    static Base::Expected<bool, Base::Error> createReportSearchTableNow(SQLiteDatabase& database);
    static Base::Expected<bool, Base::Error> createAddressRecentsTableNow(SQLiteDatabase& database);
    DBManager(std::shared_ptr<SQLiteDatabase> database, Base::Error openError);
    Base::Error unavailable() const;

    std::shared_ptr<SQLiteDatabase> m_database;
    Base::Error m_openError;
};

}  // namespace plexora
