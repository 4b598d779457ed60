#include "automation/office/uno_connection.h"

#include <signal.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>

#include "automation/automation_error.h"
#include "automation/office/uno_text.h"

namespace kestrane::office {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

constexpr const char* kNoConnection = "无法连接办公套件";
constexpr auto kRetry = std::chrono::milliseconds(50);

// This process's own UNO context, made once and kept to the end: the client needs the
// office's type registries and services, which the office's fundamentalrc names.
const Reference<css::uno::XComponentContext>& local_context() {
    static std::once_flag once;
    static Reference<css::uno::XComponentContext>* context = nullptr;
    std::call_once(once, [] {
        // A call that writes to an office that has just died would otherwise end this
        // program with SIGPIPE, instead of failing as the bridge reports it.
        struct sigaction current {};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
        // Without it the bootstrap finds no registries and the first remote call fails.
        ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" KESTRANE_OFFICE_PROGRAM "/fundamentalrc", 0);
        try {
            context = new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        } catch (const css::uno::Exception&) {
        }
    });
    if (!context || !context->is()) throw automation::AutomationError(kNoConnection);
    return *context;
}

}  // namespace

UnoConnection::UnoConnection(const std::string& pipe, const std::function<bool()>& gone,
                             std::chrono::steady_clock::time_point until) {
    const Reference<css::uno::XComponentContext>& local = local_context();
    Reference<css::connection::XConnection> connection;
    try {
        auto connector = css::connection::Connector::create(local);
        for (;;) {
            try {
                connection = connector->connect(to_ou("pipe,name=" + pipe));
                break;
            } catch (const css::connection::NoConnectException&) {
                // Not accepting yet.
            }
            if (gone() || std::chrono::steady_clock::now() >= until) throw automation::AutomationError(kNoConnection);
            std::this_thread::sleep_for(kRetry);
        }
        bridge_ = css::bridge::BridgeFactory::create(local)->createBridge("", "urp", connection, nullptr);
        Reference<css::uno::XComponentContext> remote(bridge_->getInstance("StarOffice.ComponentContext"),
                                                      UNO_QUERY_THROW);
        desktop_ = css::frame::Desktop::create(remote);
    } catch (const css::uno::Exception&) {
        if (bridge_.is()) Reference<css::lang::XComponent>(bridge_, UNO_QUERY)->dispose();
        throw automation::AutomationError(kNoConnection);
    }
}

UnoConnection::~UnoConnection() {
    desktop_.clear();
    try {
        if (bridge_.is()) Reference<css::lang::XComponent>(bridge_, UNO_QUERY_THROW)->dispose();
    } catch (const css::uno::Exception&) {
    }
}

}  // namespace kestrane::office
