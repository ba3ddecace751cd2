#pragma once

namespace rebus {

struct ShellConfig;

// Builds scene 0, the loading scene: the title "Ребусы", a busy bar, the loading transition and the
// start-up component (InitLoading).
void BuildLoadingScene(const ShellConfig& config);

}  // namespace rebus
