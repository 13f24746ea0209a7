/*
 * Gathers the running process's locations and arguments; the other members keep their header
 * defaults.
 */
#include "ShellEnvironment.h"

#include <QCoreApplication>

namespace ulv {

TShellEnvironment TShellEnvironment::ForProcess() {
    TShellEnvironment environment;
    environment.Locations = TProgramLocations::Detect();
    environment.Arguments = QCoreApplication::arguments().mid(1);
    return environment;
}

} // namespace ulv
