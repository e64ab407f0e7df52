// A markup page's document through the page screen's calls: its markup fetched and cached, read
// back from the cache, and the parts a refresh asks for by id; then the input as the cached copy
// itself (a page cache damaged on disk).
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "support/FuzzFiles.h"

#include <map>

PLX_FUZZ_TARGET(page_markup) {
    using namespace RIRavaRodidirov;
    const Reports::PageInfo dashboard{"plexora_demo", "field_service", "Dashboard", std::nullopt, std::nullopt};
    // One backend on disk for the run (its stores are slow to make); only its page cache is
    // emptied between inputs.
    static const auto backend = plxfuzz::freshSampleBackend(plxfuzz::SampleData::onDisk);
    const auto folder = plxfuzz::sampleFolder().parent_path() / "sample-data" / "page_cache";
    std::filesystem::remove_all(folder);
    {
        plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/pages/Dashboard.xml", input);
        const auto page = plxfuzz::answerOf<PageMarkup>(
            [&](auto done) { backend->fetchPage(dashboard, true, std::move(done)); });
        // Markup holding a NUL is refused as damaged; any other answers as it is.
        plxfuzz::check(page && (page->hasValue() ? (*page)->markup == input
                                                 : input.find('\0') != std::string_view::npos),
                       "the page does not answer its markup");
        const auto cached = plxfuzz::answerOf<PageMarkup>(
            [&](auto done) { backend->fetchPageFromCache(dashboard, std::move(done)); });
        plxfuzz::check(cached && (!cached->hasValue() || (*cached)->markup == input),
                       "the cached copy differs from the page");
        (void)plxfuzz::answerOf<std::map<std::string, std::string>>(
            [&](auto done) { backend->fetchUpdatedOML({"visits", "a", ""}, dashboard, std::move(done)); });
    }
    std::filesystem::create_directories(folder / "plexora_demo" / "field_service");
    plxfuzz::writeFile(folder / "plexora_demo" / "field_service" / "Dashboard.json", input);
    (void)plxfuzz::answerOf<PageMarkup>([&](auto done) { backend->fetchPageFromCache(dashboard, std::move(done)); });
}
