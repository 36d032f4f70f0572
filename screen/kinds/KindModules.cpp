#include <array>

#include "screen/kinds/KindModule.h"

namespace kov::screen {

namespace {

// The one list of built kinds: a new kind adds its module here. A screen builds its objects in this
// order, so pictures come first (other objects can stand in them), then windowless kinds (labels,
// image buttons), which lie beneath the controls.
const KindModule* const kModules[] = {
    &kPictureModule,     &kLabelModule,       &kImageButtonModule, &kButtonModule, &kTextBoxModule, &kComboBoxModule,
    &kPasswordBoxModule, &kGridModule,        &kTreeModule,   &kListBoxModule,
    &kCheckModule,       &kOptionModule,      &kSliderModule, &kWebModule,
};

std::span<const KindModule* const> gSelected = kModules;

std::array<const KindModule*, kObjectKindCount> TableOf(std::span<const KindModule* const> selected) {
    std::array<const KindModule*, kObjectKindCount> modules{};
    for (const KindModule* module : selected) modules[size_t(module->kind)] = module;
    return modules;
}

std::array<const KindModule*, kObjectKindCount>& ModuleTable() {
    static std::array<const KindModule*, kObjectKindCount> table = TableOf(gSelected);
    return table;
}

}  // namespace

const KindModule* ModuleOf(ObjectKind kind) {
    return ModuleTable()[size_t(kind)];
}

std::span<const KindModule* const> Modules() {
    return gSelected;
}

void SelectModules(std::span<const KindModule* const> modules) {
    gSelected = modules.empty() ? std::span<const KindModule* const>(kModules) : modules;
    ModuleTable() = TableOf(gSelected);
}

}  // namespace kov::screen
