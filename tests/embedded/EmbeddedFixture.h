#pragma once
// What the tests of embedded components and rich page elements share: a fake
// web engine for the widget, chart and embed views, and a network client
// that records each exchange and answers when the test says.

#include "support/AppFixture.h"
#include "support/Browser.h"

#include "RIRavaRodidirov/NetworkServiceWrapper.h"
#include "WebKit/FakeWebEngine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora::embeddedtests {

class RecordingNetworkClient final : public RIRavaRodidirov::NetworkClient {
public:
    struct Exchange {
        RIRavaRodidirov::NetworkRequest request;
        Completion completion;
    };
    void send(const RIRavaRodidirov::NetworkRequest& request, Completion completion) override {
        exchanges.push_back({request, std::move(completion)});
    }
    // Completes exchange i with a status, headers and an optional body.
    void answer(std::size_t i, int status, std::optional<std::string> body,
                std::map<std::string, std::string> headers = {});
    void fail(std::size_t i, Base::Error error);

    std::vector<Exchange> exchanges;
};

class EmbeddedFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<WebKit::FakeWebEngine> engine = std::make_shared<WebKit::FakeWebEngine>();
    std::shared_ptr<RecordingNetworkClient> network = std::make_shared<RecordingNetworkClient>();

private:
    std::optional<testsupport::ScopedWebEngine> m_scopedEngine;
};

}  // namespace plexora::embeddedtests
