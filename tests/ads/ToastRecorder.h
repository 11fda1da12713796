#pragma once
// The real toast line in a test's world, with every message it shows remembered in order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "ui/ToastUIScript.h"

namespace quorvix::testing {

class ToastRecorder {
 public:
  explicit ToastRecorder(qv::World& world) {
    qv::GameObject& toast = world.CreateObject("Toast");
    qv::GameObject& holder = world.CreateObject("Holder", &toast.transform());
    text_ = &world.CreateObject("Content", &holder.transform()).AddComponent<qv::Text>();
    auto& script = toast.AddComponent<ToastUIScript>();
    script.goHolder = &holder;
    script.txtContent = text_;
    // The toast logs each message it shows; that is the one place every show passes through.
    qv::log::SetSink([this](qv::LogLevel, std::string_view line) {
      constexpr std::string_view prefix = "ToastUI: ";
      if (line.substr(0, prefix.size()) == prefix) shown.emplace_back(line.substr(prefix.size()));
    });
  }
  ~ToastRecorder() { qv::log::SetSink({}); }
  ToastRecorder(const ToastRecorder&) = delete;
  ToastRecorder& operator=(const ToastRecorder&) = delete;

  std::vector<std::string> shown;

 private:
  qv::Ref<qv::Text> text_;
};

}  // namespace quorvix::testing
