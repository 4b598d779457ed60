#pragma once
// A UNO connection to an office process over its named pipe: the bridge, and the office's
// desktop through which documents are loaded.
#include <chrono>
#include <functional>
#include <string>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace kestrane::office {

namespace css = com::sun::star;

class UnoConnection {
public:
    // Connects to the office accepting on the pipe, trying again until it answers, it has
    // ended (gone() says so) or the time is up; throws AutomationError then.
    UnoConnection(const std::string& pipe, const std::function<bool()>& gone,
                  std::chrono::steady_clock::time_point until);
    // Disposes the bridge; calls still waiting on it fail at once.
    ~UnoConnection();
    UnoConnection(const UnoConnection&) = delete;
    UnoConnection& operator=(const UnoConnection&) = delete;

    const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }

private:
    css::uno::Reference<css::bridge::XBridge> bridge_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace kestrane::office
