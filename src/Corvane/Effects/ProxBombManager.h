// The proximity bombs that balls of a chain carry. So far an empty manager: the application makes it once
// loading has completed, and it holds no bombs and draws nothing.
#pragma once

namespace Fayn {

class ProxBombManager {
 public:
  ProxBombManager() = default;
  ProxBombManager(const ProxBombManager&) = delete;
  ProxBombManager& operator=(const ProxBombManager&) = delete;
};

}  // namespace Fayn
