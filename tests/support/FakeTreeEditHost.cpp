/*
 * Logs each request before answering it, so cancelled ones show up too; the preset answers are not
 * used up and serve every later call.
 */
#include "FakeTreeEditHost.h"

#include "mission/MissionObject.h"

namespace ulv {

bool TFakeTreeEditHost::EditObject(TGenericMissionObject& object) {
    Log << QStringLiteral("EditObject %1").arg(object.Kind);
    if (!Dialog || !Dialog(object))
        return false;
    object.Edited = true;
    return true;
}

std::optional<QString> TFakeTreeEditHost::EditMapFile(const QString& current) {
    Log << QStringLiteral("EditMapFile ") + current;
    return MapFileAnswer;
}

QString TFakeTreeEditHost::InputBox(const QString& caption, const QString& prompt,
                                    const QString& defaultText) {
    Log << QStringLiteral("InputBox ") + caption + u'|' + prompt + u'|' + defaultText;
    // With no preset the default text comes back unchanged, which is how Cancel looks to the
    // caller.
    return InputAnswer.value_or(defaultText);
}

} // namespace ulv
