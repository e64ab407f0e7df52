/*
 * Keeps one copy of the sample application per process, lets a run swap a document in it and opens
 * backends over it. prepare has to come first, as the copy is made in the scratch folder at first
 * use.
 */
#include "support/SampleBackend.h"

#include "support/FuzzFiles.h"
#include "support/FuzzTarget.h"

#include "BuildPaths.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace plxfuzz {

const std::filesystem::path& sampleFolder() {
    static const std::filesystem::path folder = [] {
        const auto copy = freshFolder("sample-app");
        std::filesystem::copy(std::filesystem::path(plx::build::resourcesDir()) / "sample-app", copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }();
    return folder;
}

SampleDocumentInPlace::SampleDocumentInPlace(const std::filesystem::path& inside, std::string_view bytes)
    : m_path(sampleFolder() / inside) {
    // Stays unset when there is no such file, so the destructor can tell a missing document, which
    // it removes again, from an empty one.
    if (std::ifstream in{m_path, std::ios::binary})
        m_original.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    writeFile(m_path, bytes);
}

SampleDocumentInPlace::~SampleDocumentInPlace() {
    std::error_code ec;
    if (m_original)
        writeFile(m_path, *m_original);
    else
        std::filesystem::remove(m_path, ec);
}

// Each on-disk backend empties the same folder, so an earlier one must be done with it.
std::shared_ptr<RIRavaRodidirov::LocalBackend> freshSampleBackend(SampleData data) {
    return std::make_shared<RIRavaRodidirov::LocalBackend>(
        sampleFolder(), data == SampleData::onDisk ? freshFolder("sample-data") : std::filesystem::path());
}

}  // namespace plxfuzz
