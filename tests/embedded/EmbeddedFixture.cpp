/*
 * Swaps the shared network client and the web engine for fakes around each test, and finishes
 * recorded network exchanges when a test asks. An exchange stays in the list after it is answered,
 * so indexes keep their meaning, and an index beyond the list throws.
 */
#include "embedded/EmbeddedFixture.h"

namespace plexora::embeddedtests {

void RecordingNetworkClient::answer(std::size_t i, int status, std::optional<std::string> body,
                                    std::map<std::string, std::string> headers) {
    std::optional<Foundation::Data> data;
    if (body) data = Foundation::Data::fromString(*body);
    exchanges.at(i).completion(RIRavaRodidirov::NetworkResponse{
        std::move(data), RIRavaRodidirov::HTTPURLResponse{status, std::move(headers)}});
}

void RecordingNetworkClient::fail(std::size_t i, Base::Error error) {
    exchanges.at(i).completion(Base::makeUnexpected(std::move(error)));
}

void EmbeddedFixture::SetUp() {
    AppFixture::SetUp();
    m_scopedEngine.emplace(engine);
    RIRavaRodidirov::NetworkClient::setShared(network);
}

// Undoes SetUp in reverse order, so the base fixture shuts down last, after both fakes are out of
// place.
void EmbeddedFixture::TearDown() {
    RIRavaRodidirov::NetworkClient::setShared(nullptr);
    m_scopedEngine.reset();
    AppFixture::TearDown();
}

}  // namespace plexora::embeddedtests
