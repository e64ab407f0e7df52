// The report oracle on the screens: what the phone's list and the tablet's
// grid show, read row by row and header by header as a person scrolls them
// page after page, against a reference worked out here from the generated
// records alone. The records are "All Work Orders" of a copy of the sample
// application whose form writes its dates "MM/dd/yy": texts spelled several
// ways (cases, accents, composed and decomposed), numbers written two ways,
// dates, date-times and times of day, missing and empty values. The
// reference reads each text with readers of its own and orders with ICU's
// collator as the store documents; it never runs the library's code.

#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "Utilities/Translator.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace reportscreenoracle {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kRecords = 230;

enum class Kind { text, number, date, dateTime, time };

struct ColumnSpec {
    const char* linkName;
    const char* displayName;
    int type;
    Kind kind;
};

const ColumnSpec kColumns[] = {
    {"Key", "Key", 0, Kind::text},
    {"Label", "Label", 0, Kind::text},
    {"Amount", "Amount", 6, Kind::number},
    {"Due_Date", "Due date", 16, Kind::date},
    {"Visit_At", "Visit at", 18, Kind::dateTime},
    {"Arrive", "Arrival time", 19, Kind::time},
};

// --- The records, generated --------------------------------------------------------------------

std::vector<std::string> pool(Kind kind) {
    switch (kind) {
        case Kind::number:
            return {"1234.5", "1234.500", "-99.99", "0", "-0.5", "12", "12.00", "100", "9", "10", "abc", ""};
        case Kind::date:
            // Two-digit years: 1999 and 2030 order by year, not by text.
            return {"12/31/99", "01/31/30", "02/29/24", "03/08/26", "11/01/26",
                    "04/30/26", "01/01/25", "",         "soon"};
        case Kind::dateTime:
            return {"12/31/99 11:59 PM", "01/31/30 12:00 AM", "03/08/26 02:30 AM", "03/08/26 01:59 AM",
                    "11/01/26 01:30 AM", "02/28/26 11:45 PM", "02/28/26 09:00 AM", ""};
        case Kind::time:
            return {"12:00 AM", "12:00 PM", "01:00 PM", "09:30 AM", "11:59 PM", "02:30 AM", ""};
        case Kind::text:
            break;
    }
    return {"Zebra", "zebra", "ZEBRA", "apple", "Apple", "\xC3\x84pfel", "\xC3\xA4pfel",
            // "Café" composed and decomposed: one text to the person.
            "Caf\xC3\xA9", "Cafe\xCC\x81", "Eve", "\xC3\x89mile", "emile", "10 items", "9 items", "ss",
            "\xC3\x9F", "", "\xD8\xAC\xD9\x85\xD9\x84"};
}

struct Records {
    std::vector<std::vector<std::string>> texts;  // by record, by column
};

Records generate() {
    Records out;
    std::mt19937 random(91);
    for (int r = 0; r < kRecords; ++r) {
        auto& row = out.texts.emplace_back();
        char key[16];
        std::snprintf(key, sizeof key, "K%06d", r + 1);
        row.emplace_back(key);
        for (std::size_t c = 1; c < std::size(kColumns); ++c) {
            const auto values = pool(kColumns[c].kind);
            row.push_back(values[random() % values.size()]);
        }
    }
    return out;
}

// --- The reference -----------------------------------------------------------------------------

const icu::Collator& collator() {
    static const std::unique_ptr<icu::Collator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return *made;
}

int collate(const std::string& a, const std::string& b) {
    UErrorCode status = U_ZERO_ERROR;
    const auto r = collator().compareUTF8(a, b, status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

std::string fold(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    auto unicode =
        icu::Normalizer2::getNFCInstance(status)->normalize(icu::UnicodeString::fromUTF8(text), status);
    unicode.foldCase();
    unicode = icu::Normalizer2::getNFCInstance(status)->normalize(unicode, status);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// A two-digit year falls in the hundred years from 79 years before this one.
int fullYear(int twoDigits) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    const int first = parts.tm_year + 1900 - 79;
    int year = first - first % 100 + twoDigits;
    if (year < first) year += 100;
    return year;
}

std::optional<int> clock(const std::string& text) {
    static const std::regex shape(R"(([0-9]{2}):([0-9]{2}) (AM|PM))");
    std::smatch m;
    if (!std::regex_match(text, m, shape)) return std::nullopt;
    int hour = std::stoi(m[1]);
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (m[3] == "PM" ? 12 : 0);
    return hour * 3600 + std::stoi(m[2]) * 60;
}

std::optional<double> readAs(Kind kind, const std::string& text) {
    if (kind == Kind::number) {
        static const std::regex shape(R"(-?[0-9]+(\.[0-9]+)?)");
        if (!std::regex_match(text, shape)) return std::nullopt;
        const double value = std::stod(text);
        return value == 0 ? 0.0 : value;
    }
    if (kind == Kind::time) {
        if (auto seconds = clock(text)) return double(*seconds);
        return std::nullopt;
    }
    if (kind == Kind::date || kind == Kind::dateTime) {
        static const std::regex shape(R"(([0-9]{2})/([0-9]{2})/([0-9]{2})(?: (.+))?)");
        std::smatch m;
        if (!std::regex_match(text, m, shape)) return std::nullopt;
        const int month = std::stoi(m[1]), day = std::stoi(m[2]), year = fullYear(std::stoi(m[3]));
        int seconds = 0;
        if (m[4].matched) {
            auto read = clock(m[4]);
            if (!read) return std::nullopt;
            seconds = *read;
        }
        // Days from a fixed day: enough to order.
        std::tm parts{};
        parts.tm_year = year - 1900;
        parts.tm_mon = month - 1;
        parts.tm_mday = day;
        return double(timegm(&parts)) + seconds;
    }
    return std::nullopt;
}

// A shown list: headers (their text) and rows (their key), in the order shown.
struct Shown {
    bool header = false;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::string describe(const std::vector<Shown>& items, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < std::min(items.size(), from + 6); ++i)
        out += (items[i].header ? "[" + items[i].text + "] " : items[i].text + " ");
    return out;
}

// What the screen should show: records in the column's order (the kind's
// value above texts it cannot read, above missing ones; texts by the
// collator, equal ones by their folded text; ties in the order added; the
// whole order reversed when descending), each group under its first
// record's value and its whole count.
std::vector<Shown> reference(const Records& records, std::size_t column, bool descending, bool grouped) {
    const Kind kind = kColumns[column].kind;
    std::vector<std::size_t> order(records.texts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto text = [&](std::size_t r) -> const std::string& { return records.texts[r][column]; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto ka = readAs(kind, text(a)), kb = readAs(kind, text(b));
        int c = 0;
        if (ka.has_value() != kb.has_value())
            c = ka ? 1 : -1;
        else if (ka && *ka != *kb)
            c = *ka < *kb ? -1 : 1;
        else if (!ka) {
            c = collate(text(a), text(b));
            if (!c) c = fold(text(a)).compare(fold(text(b)));
            c = c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        return c < 0;
    });
    if (descending) std::reverse(order.begin(), order.end());
    auto identity = [&](std::size_t r) {
        if (auto value = readAs(kind, text(r))) return "#" + std::to_string(*value);
        return fold(text(r));
    };
    std::map<std::string, int> sizes;
    for (std::size_t r = 0; r < order.size(); ++r) ++sizes[identity(r)];
    std::vector<Shown> out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (grouped && (i == 0 || identity(order[i]) != identity(order[i - 1]))) {
            const auto& first = text(order[i]);
            out.push_back({true, first + " (" + std::to_string(sizes[identity(order[i])]) + ")"});
        }
        out.push_back({false, records.texts[order[i]][0]});
    }
    return out;
}

// --- The screens --------------------------------------------------------------------------------

struct Figures {
    int cases = 0, rows = 0, headers = 0, mismatches = 0;
    ~Figures() {
        std::printf("report screen oracle: %d cases, %d rows and %d headers read, %d mismatches\n", cases,
                    rows, headers, mismatches);
    }
};
Figures figures;

class ReportScreenOracleTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::temp_directory_path() /
                 ("plx-screen-oracle-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_root / "sample-app",
                 fs::copy_options::recursive);
        records = generate();
        writeApplication();
        RR::ServiceLocator::setDefaultBackendFolders(m_root / "sample-app", m_root / "data");
        RR::ServiceLocator::setBackend(RR::ServiceLocator::defaultBackend());
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        fs::remove_all(m_root);
        RuntimeFixture::TearDown();
    }

    // The form writes its dates "MM/dd/yy"; the report lists the generated
    // records, each row showing its key first.
    void writeApplication() {
        const auto app = m_root / "sample-app/apps/plexora_demo/field_service";
        auto edit = [](const fs::path& path, const std::function<void(json&)>& change) {
            std::ifstream in(path);
            json document = json::parse(in);
            change(document);
            std::ofstream(path) << document.dump();
        };
        edit(app / "forms/Add_Work_Order.json", [](json& form) { form["dateFormat"] = "MM/dd/yy"; });
        edit(app / "reports/All_Work_Orders.json", [&](json& report) {
            report["columns"] = json::array();
            json values = json::object();
            for (std::size_t c = 0; c < std::size(kColumns); ++c) {
                report["columns"].push_back({{"linkName", kColumns[c].linkName},
                                             {"displayName", kColumns[c].displayName},
                                             {"type", kColumns[c].type}});
                json cycle = json::array();
                for (const auto& row : records.texts) cycle.push_back(row[c]);
                values[kColumns[c].linkName] = {{"cycle", cycle}};
            }
            report["filters"] = json::array();
            report["customFilters"] = json::array();
            report["seed"] = {{"count", kRecords}, {"seed", 3}, {"values", values}};
            auto& layout = report["dataBlock"]["layout"]["rows"][0]["columns"];
            layout[0]["elements"][0]["text"] = "${Key}";
            layout[0]["elements"][1]["text"] = "${Label}";
            layout[1]["elements"][0]["text"] = "${Amount}";
            layout[1]["elements"][1]["text"] = "${Due_Date}";
        });
    }

    RR::Component component() const {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                             "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }
    void openPhone() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = component();
        screen = QuickViewRouter::createReportModule(arguments);
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->advance(1);
    }
    void openTablet() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        ReportModuleArguments arguments;
        arguments.component = component();
        screen = QuickViewRouter::createiPadReportModule(arguments);
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->advance(1);
    }
    ::testing::AssertionResult tapAndSettle(const std::string& text) {
        auto tapped = driver->tapText(text);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }
    // Group or sort by a column as a person does it on the device.
    ::testing::AssertionResult order(bool tablet, bool grouped, const std::string& column, bool descending) {
        UIKit::DriverResult opened = UIKit::DriverResult::success();
        if (tablet) {
            opened = driver->tapBarButton("More");
            if (opened) {
                driver->advance(1);
                opened = driver->tapAlertAction(grouped ? "Group" : "Sort");
            }
        } else {
            auto* button =
                driver->findViewByAccessibilityId(grouped ? "Report Footer Group" : "Report Footer Sort");
            if (!button) return ::testing::AssertionFailure() << "no footer button";
            opened = driver->tap(*button);
        }
        if (!opened) return ::testing::AssertionFailure() << opened.message();
        driver->advance(1);
        if (auto picked = tapAndSettle(column); !picked) return picked;
        if (auto direction = tapAndSettle(KQLocalizedString(descending ? "recordlisting.label.descending"
                                                                       : "recordlisting.label.ascending"));
            !direction)
            return direction;
        auto applied = driver->tapBarButton(KQLocalizedString("ui.label.apply"));
        if (!applied) return ::testing::AssertionFailure() << applied.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }

    // The table the rows show in: the one holding a row's key.
    UIKit::UIScrollView* rowsTable() {
        static const std::regex key("K[0-9]{6}");
        for (const auto& item : driver->visibleTextItems()) {
            if (!std::regex_match(item.text, key)) continue;
            for (const UIKit::UIView* view = item.view; view; view = view->superview())
                if (auto* table = dynamic_cast<const UIKit::UITableView*>(view))
                    return const_cast<UIKit::UITableView*>(table);
        }
        return nullptr;
    }

    // Everything the table shows from its top to its end, page after page:
    // each header's text ("value (count)") and each row's key, in the order
    // a person reads them. First every page is loaded (scrolling to the end
    // until no more come), then the table is read from its top a part at a
    // time; a header belongs to the row under it in the same part, so a
    // header shown twice is read twice and one read twice (a part and the
    // next) once.
    std::vector<Shown> readScreen() {
        static const std::regex key("K[0-9]{6}");
        static const std::regex header(R"(\s*(.*?)\s*\(([0-9]+)\)\s*)");
        auto* table = rowsTable();
        if (!table) return {};
        for (double height = -1; table->contentSize().height != height;) {
            height = table->contentSize().height;
            driver->scrollToBottom(*table);
            driver->advance(1);
        }
        driver->scrollToTop(*table);
        driver->advance(1);
        std::vector<std::string> rows;
        std::map<std::string, std::string> headerAbove;
        for (double last = -1; table->contentOffset().y != last;) {
            last = table->contentOffset().y;
            std::vector<std::pair<double, Shown>> part;
            for (const auto& item : driver->visibleTextItems()) {
                if (!item.view->isDescendant(table)) continue;
                const auto place = item.view->convert(item.view->bounds(), table);
                std::smatch m;
                if (std::regex_match(item.text, key))
                    part.push_back({place.midY(), {false, item.text}});
                else if (std::regex_match(item.text, m, header))
                    part.push_back({place.midY(), {true, m[1].str() + " (" + m[2].str() + ")"}});
            }
            std::stable_sort(part.begin(), part.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::optional<std::string> pending;
            for (const auto& [y, item] : part) {
                if (item.header) {
                    pending = item.text;
                    continue;
                }
                if (std::find(rows.begin(), rows.end(), item.text) == rows.end()) rows.push_back(item.text);
                if (pending) headerAbove[item.text] = *pending;
                pending.reset();
            }
            driver->scroll(*table, {0, last + table->bounds().height() * 0.6});
            driver->advance(1);
        }
        std::vector<Shown> out;
        for (const auto& row : rows) {
            if (auto found = headerAbove.find(row); found != headerAbove.end())
                out.push_back({true, found->second});
            out.push_back({false, row});
        }
        return out;
    }

    void check(bool tablet, bool grouped, std::size_t column, bool descending) {
        SCOPED_TRACE(std::string(tablet ? "grid" : "list") + (grouped ? " grouped by " : " sorted by ") +
                     kColumns[column].displayName + (descending ? " descending" : " ascending"));
        if (tablet)
            openTablet();
        else
            openPhone();
        ASSERT_TRUE(order(tablet, grouped, kColumns[column].displayName, descending));
        const auto shown = readScreen();
        const auto wanted = reference(records, column, descending, grouped);
        ++figures.cases;
        for (const auto& item : shown) ++(item.header ? figures.headers : figures.rows);
        std::size_t first = 0;
        while (first < shown.size() && first < wanted.size() && shown[first] == wanted[first]) ++first;
        if (shown != wanted) ++figures.mismatches;
        EXPECT_EQ(shown.size(), wanted.size());
        EXPECT_TRUE(shown == wanted) << "first difference at item " << first << ": shown "
                                     << describe(shown, first) << "; wanted " << describe(wanted, first);
    }

    Records records;
    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    UIKit::ScopedPlatformSettings settings;

private:
    fs::path m_root;
};

TEST_F(ReportScreenOracleTest, ThePhonesListShowsEveryPageInTheColumnsOrderWithEachGroupOnceAndCountedWhole) {
    check(false, true, 1, true);    // texts spelled several ways, split across pages
    check(false, true, 2, false);   // numbers written two ways
    check(false, false, 3, false);  // dates in the form's own two-digit-year format
    check(false, false, 4, true);   // date-times
    check(false, true, 5, false);   // times of day
}

TEST_F(ReportScreenOracleTest,
       TheTabletsGridShowsEveryPageInTheColumnsOrderWithEachGroupOnceAndCountedWhole) {
    check(true, true, 1, true);
    check(true, false, 3, true);
    check(true, true, 4, false);
}

}  // namespace reportscreenoracle
