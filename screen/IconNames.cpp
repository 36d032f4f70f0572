#include "screen/IconNames.h"

namespace kov::screen {

const QString& IconNameList() {
    static const QString list = QStringLiteral(
        "AAA, ADMIN, AR2DN, AR2LT, AR2RT, AR2UP, ARBDN, ARBLT, ARBRT, ARBUP, ATTACH, AVATAR, BOOKCD, BOOKIN, "
        "BROWSER, BUSUNIT, BUTBLUE, BUTGREEN, BUTORANGE, BUTPURPLE, BUTRED, BUTTON, BUTYELLOW, CALC, "
        "CALENDAR, CAMERA, CAMERA2, CDRECORD, CHARMAP, CHECKBOX, CLEAN, CLOSE, COMBO,  CONTROL, COPY, "
        "DATACTRL, DATAFEED, DATAGRID, DATATREE, DEFRAG, DELETE, DOS, EDIT,  EXPLORER, FEATHER, FIELD, "
        "FILECAB, FILES, FIND, FLDRTOOL, FSMGMT, FTF, GRAPHICS, HELP, IMAGE, LABEL, LEAF,  LIST, LISTBOX, "
        "LOCK, MAIL2A, MAIL2B, KESTREL, MEDIA, MINUS, MSCONFIG, MYPICS, NARRATOR, NETWORK, NOTEPAD, OPEN, "
        "OPENFOLD, OPTION, PAD2, PHONE, PICBOX, PIMS, PLUS, PNTDN, PNTLT, PNTRT, PNTUP, PREVIEW,  PRINTFAX, "
        "PROPS, QUERY, KOVSCHEMA,  REG, REPORT, RESTART, RUN, SAVE, SCALES, SCHEDULE, SLIDER, SNAPSHOT, "
        "SNDREC, SPREAD, STANDBY, SYNC, TAB, TABLE, TADD, TDELETE, TDIAGRAMS, TEXTBOX, TFIRSTB, TFIRSTW, "
        "TLASTB, TLASTW, TNEXTB, TNEXTW, TOGGLE, TPRIOR, TPRIORW, TSQLQRYS, TSQLQRYSW, TTRIGGERS, TUPDATE, "
        "UGROUP, USERS, WINCHECK, WORDPAD, WORDPROC, XPORT, AAA,");
    return list;
}

QStringList ListedIconNames() {
    QStringList names;
    for (const QString& item : IconNameList().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = item.trimmed();
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

bool IsIconNameIgnoringCase(const QString& field) {
    const QString name = field.trimmed().toLower();
    if (name.isEmpty()) return false;
    static const QString lower = IconNameList().toLower();
    return lower.contains(name + QLatin1Char(','));
}

bool IsIconNameExactCase(const QString& source) {
    return !source.isEmpty() && IconNameList().contains(source + QLatin1Char(','));
}

}  // namespace kov::screen
