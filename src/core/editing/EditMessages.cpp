/*
 * Joins translated pieces from Rs with values of a script line into the texts of message boxes.
 * The messages about one numbered parameter share the start made by Opening and then add what is
 * wrong or which values fit; the others are put together on their own. No text is kept between
 * calls, so each is built afresh when asked for.
 */
#include "editing/EditMessages.h"

#include "i18n/Strings.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <array>

namespace ulv {

using enum TRs;

namespace {

QString Opening(const QString& what, const QString& token) {
    return Rs(umain_rserrorwith) + what + Rs(umain_rsparameter) + token;
}

} // namespace

QString ParameterOrdinal(int32_t parameter) {
    static constexpr std::array<TRs, 6> Ordinals = {umain_rsfirst,  umain_rssecond, umain_rsthird,
                                                    umain_rsfourth, umain_rsfifth,  umain_rssixth};
    // Parameters count from 1 and the array from 0: 1 reads entry 0 and 6 reads entry 5, while 0
    // and 7 give an empty text instead of an index outside the array.
    if (parameter < 1 || parameter > int32_t(Ordinals.size()))
        return QString();
    return Rs(Ordinals[std::size_t(parameter - 1)]);
}

QString RangeMessage(const QString& what, const QString& token) {
    return Opening(what, token) + Rs(umain_rsnotvalidrange);
}

QString UseRangeMessage(const QString& what, const QString& token, int32_t low, int32_t high,
                        const QString& tail) {
    return Opening(what, token) + Rs(umain_rsinvaliduse) + QString::number(low) + Rs(umain_rsto) +
           QString::number(high) + tail;
}

QString LineStatusMessage(const QString& what, const QString& token) {
    return Opening(what, token) + Rs(umain_rsinvaliduse) + Rs(umain_rslinestatus);
}

QString GoalMessage(const QString& what, const QString& token) {
    return Opening(what, token) + Rs(umain_rsgoalchoose);
}

QString GoalStatusMessage(const QString& what, const QString& token) {
    return Opening(what, token) + Rs(umain_rsgoalstatuschoose);
}

QString RemapCountMessage() {
    return Rs(umain_rserror) + Rs(umain_rsnotvalidrange);
}

QString NoDialogMessage(int32_t command) {
    return Rs(umain_rsnoparamsstart) + ListAt(DialogText.ObjectInfo, command).Name +
           Rs(umain_rsnoparamsend);
}

QString UnknownCommandMessage(const QString& commandText) {
    return Rs(umain_rserror) + Rs(umain_rscommand) + commandText + Rs(umain_rsisunknown);
}

QString AIAttackValueMessage(const QString& what, const QString& token, int32_t high) {
    // Opening does not fit here, since the command's name comes before `what`; the blanks around
    // `what` are therefore added in code.
    return Rs(umain_rserrorwith) + ListAt(DialogText.ObjectInfo, uvoAIAttack).Name + u' ' + what +
           u' ' + token + Rs(umain_rsinvaliduse) + QString::number(0) + Rs(umain_rsto) +
           QString::number(high);
}

} // namespace ulv
