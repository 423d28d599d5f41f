// The service registry: where the program installs its platform services and tests install fakes.
#pragma once

#include <memory>
#include <utility>

// Each platform service (web fetcher, word-processor converter, user notifier,
// and later the desktop opener, the editor launcher and the shutdown request)
// is a small abstract class. Core code asks the registry for the one in use:
//
//     if (auto fetcher = qiv::services::get<qiv::WebFetcher>())
//         fetcher->fetch(url, keepWaiting);
//
// and treats "none installed" as "not available". The program installs the
// real services once at start-up (installPlatformServices, platform_services.h);
// tests never call that, so no test reaches a real service unless it installs
// one itself. A test installs a fake for its own lifetime with
//
//     qiv::services::Scoped<qiv::WebFetcher> fake(std::make_shared<FakeFetcher>());
//
// which puts the previous service back when it goes out of scope. A new
// service needs only its abstract class; the registry is the same for all.
// Everything runs on the one user-interface thread, so there is no lock.
namespace qiv::services {

namespace detail {
template <typename Interface> std::shared_ptr<Interface> &slot()
{
    static std::shared_ptr<Interface> installed;
    return installed;
}
} // namespace detail

// The service in use, or null when none is installed. Callers keep the
// returned pointer for the length of one call, so a replacement meanwhile is safe.
template <typename Interface> std::shared_ptr<Interface> get()
{
    return detail::slot<Interface>();
}

template <typename Interface> void install(std::shared_ptr<Interface> service)
{
    detail::slot<Interface>() = std::move(service);
}

// Installs a service for as long as it lives, then puts back the one before.
template <typename Interface> class [[nodiscard]] Scoped {
public:
    explicit Scoped(std::shared_ptr<Interface> service)
        : m_previous(get<Interface>())
    {
        install<Interface>(std::move(service));
    }
    ~Scoped() { install<Interface>(std::move(m_previous)); }
    Scoped(const Scoped &) = delete;
    Scoped &operator=(const Scoped &) = delete;

private:
    std::shared_ptr<Interface> m_previous;
};

} // namespace qiv::services
