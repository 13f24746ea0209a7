/*
 * Reads the command, mode or line text of whichever parameter object the variant holds. Command
 * and mode come through the common base class; the text is chosen for the concrete type at compile
 * time.
 */
#include "commands/DialogRequest.h"

#include <stdexcept>
#include <type_traits>

namespace ulv {

TDialogRunner::~TDialogRunner() = default;

TUlvObjectType CommandOf(const TParameterObject& object) {
    return std::visit([](const TUlvBaseObject& o) { return o.Command; }, object);
}

TUlvObjectMode ModeOf(const TParameterObject& object) {
    return std::visit([](const TUlvBaseObject& o) { return o.Mode; }, object);
}

QString CommandLineOf(const TParameterObject& object) {
    return std::visit(
        [](const auto& o) -> QString {
            using T = std::decay_t<decltype(o)>;
            // These types are refused with std::logic_error, which lies outside the failure ladder
            // and therefore passes through a guard.
            if constexpr (std::is_same_v<T, TUlvEditAIAttackObject> ||
                          std::is_same_v<T, TUlvEditBuildingObject> ||
                          std::is_same_v<T, TUlvEditColorObject>)
                throw std::logic_error("this parameter object has no one-line text");
            else
                return o.GetText();
        },
        object);
}

} // namespace ulv
