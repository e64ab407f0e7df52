#pragma once
// For the harnesses of the documents the local backend reads: the sample
// application copied once into the scratch folder, one of its documents
// replaced by the input for a run and put back after it, and a backend over
// the copy whose data folder (its database, page cache, AR cache) is fresh
// for each input.

#include "RIRavaRodidirov/LocalBackend.h"
#include "support/FuzzTarget.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plxfuzz {

// The copy of resources/sample-app.
const std::filesystem::path& sampleFolder();

// The input in place of one document of the copy (a path inside it), for as
// long as this lives.
class SampleDocumentInPlace {
public:
    SampleDocumentInPlace(const std::filesystem::path& inside, std::string_view bytes);
    ~SampleDocumentInPlace();
    SampleDocumentInPlace(const SampleDocumentInPlace&) = delete;
    SampleDocumentInPlace& operator=(const SampleDocumentInPlace&) = delete;

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_original;
};

// Where the backend keeps what it writes: its stores in memory (fast; no page
// or AR cache), or an empty data folder on disk.
enum class SampleData { inMemory, onDisk };

// A backend over the copy that has kept nothing yet.
std::shared_ptr<RIRavaRodidirov::LocalBackend> freshSampleBackend(SampleData data = SampleData::inMemory);

// The answer of a call that completes through a handler, or none. Store roads
// answer on the main queue after their queue's turn, so the work is settled first.
template <class T, class Call>
std::optional<RIRavaRodidirov::Result<T>> answerOf(Call call) {
    std::optional<RIRavaRodidirov::Result<T>> got;
    call([&](RIRavaRodidirov::Result<T> result) { got.emplace(std::move(result)); });
    if (!got) settle();
    return got;
}

// A promise's answer once the work is settled: a promise's wait runs the main
// run loop but not the stepped queues its road may be on.
template <class Promise>
auto settledAnswer(const Promise& promise) {
    settle();
    return promise.wait();
}

}  // namespace plxfuzz
