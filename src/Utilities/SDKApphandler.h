#pragma once
// The library's hook for a host's analytics: the section-list and markup-page
// loaders call the shared handler around their fetches. Every operation does
// nothing here; the handler only carries a delegate a host may set.

#include <memory>
#include <string>

namespace plexora {

// What is said around a load; each operation does nothing unless overridden.
class AnalyticsService {
public:
    virtual ~AnalyticsService();

    // An application's section list, by its link name.
    virtual void sectionListFetchWillStart(const std::string& application);
    virtual void sectionListFetchDidFinish(const std::string& application);
    virtual void sectionListFetchDidFail(const std::string& application);
    // A markup page, by its link name.
    virtual void pageFetchWillStart(const std::string& page);
    virtual void pageFetchDidFinish(const std::string& page);
    virtual void pageFetchDidFail(const std::string& page);
};

// What a host hands the handler; it asks nothing of the host yet.
class AppHandlerProtocol {
public:
    virtual ~AppHandlerProtocol();
};

class AppHandler final : public AnalyticsService {
public:
    // The one handler, made on first use.
    static AppHandler& shared();

    const std::shared_ptr<AppHandlerProtocol>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<AppHandlerProtocol> delegate) { m_delegate = std::move(delegate); }

private:
    AppHandler() = default;
    std::shared_ptr<AppHandlerProtocol> m_delegate;
};

}  // namespace plexora
