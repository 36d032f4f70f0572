#include <gtest/gtest.h>

#include <QSet>

#include "core/process/KindTable.h"
#include "core/runtime/CommandVocabulary.h"
#include "core/runtime/Dispatcher.h"

namespace kov::test {
namespace {

QString L(const char* text) {
    return QLatin1String(text);
}

// The kind table is the one list of kinds: the dispatcher's object-creation rule, its shortcuts and the
// kind words commands accept all come from it and must agree with it.
TEST(KindTable, EveryKindIsKnownToTheDispatcher) {
    QSet<QString> words, keys;
    for (const KindInfo& info : Kinds()) {
        EXPECT_EQ(&KindOf(info.kind), &info);
        EXPECT_EQ(L(info.word).size(), 4) << info.word;
        words.insert(L(info.word));
        keys.insert(L(info.key));
        // A spec line of the kind given as a command makes an object.
        EXPECT_EQ(Dispatcher::Recognise(L(info.key) + L("x,y")).rule, Rule::ObjectCreation) << info.key;
        EXPECT_TRUE(vocabulary::ObjectKindList().contains(L(info.word))) << info.word;
        EXPECT_EQ(KindByWord(L(info.word)), &info);
        EXPECT_EQ(KindByKey(L(info.key)), info.listed ? &info : nullptr) << info.key;
        for (const char* older : info.olderKeys) {
            if (!older) continue;
            EXPECT_EQ(KindByKey(L(older)), &info) << older;
            // Older keys are read from process files only; as commands they make nothing.
            EXPECT_NE(Dispatcher::Recognise(L(older) + L("x")).rule, Rule::ObjectCreation) << older;
        }
        if (info.inertKey) {
            EXPECT_EQ(Dispatcher::Recognise(L(info.inertKey) + L("x")).rule, Rule::ObjectCreation);
            EXPECT_EQ(KindByKey(L(info.inertKey)), nullptr);
        }
        EXPECT_GT(info.fieldCount, 0);
        EXPECT_GT(info.limit, 0);
        for (int field : {info.events.leftRelease, info.events.rightRelease, info.events.doubleClick,
                          info.events.enter, info.events.change, info.events.tip})
            EXPECT_TRUE(field >= 0 && field <= info.fieldCount) << info.key;
    }
    EXPECT_EQ(words.size(), kObjectKindCount);
    EXPECT_EQ(keys.size(), kObjectKindCount);

    // Every listed kind has a shortcut that makes one, and every shortcut makes a listed kind.
    QSet<ObjectKind> made;
    for (const auto& shortcut : vocabulary::Shortcuts()) {
        const QString line = L(shortcut.specLine);
        const KindInfo* kind = KindByKey(line.left(line.indexOf(QLatin1Char('=')) + 1));
        ASSERT_NE(kind, nullptr) << shortcut.word;
        made.insert(kind->kind);
    }
    for (const KindInfo& info : Kinds()) EXPECT_EQ(made.contains(info.kind), info.listed) << info.key;
}

// Each kind's layout names fields its records have, each field in one role only, and the event fields
// are among its command fields: a new kind or a changed field count that forgets the layout fails here.
TEST(KindTable, LayoutFitsTheFieldCounts) {
    for (const KindInfo& info : Kinds()) {
        const KindLayout& layout = info.layout;
        const auto inRecord = [&info](int field) { return field >= 1 && field <= info.fieldCount; };
        QSet<int> roles;  // fields with one role: place, container, tip, picture, commands
        const auto take = [&](int field, const char* role) {
            if (!field) return;
            EXPECT_TRUE(inRecord(field)) << info.key << " " << role << " field " << field;
            EXPECT_FALSE(roles.contains(field)) << info.key << " field " << field << " has two roles";
            roles.insert(field);
        };
        // A place is all four fields or none (the data control has nothing on the screen).
        const bool placed = layout.place[0] != 0;
        EXPECT_EQ(placed, info.kind != ObjectKind::DataControl) << info.key;
        for (int field : layout.place) {
            EXPECT_EQ(field != 0, placed) << info.key;
            take(field, "place");
        }
        take(layout.container, "container");
        take(layout.tip, "tip");
        take(layout.picture, "picture");
        EXPECT_TRUE(layout.picture || !layout.pictureMayBeIcon) << info.key;
        bool ended = false;
        QSet<int> commands;
        for (int field : layout.commands) {
            if (!field) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << info.key << ": command fields after a 0";
            take(field, "command");
            commands.insert(field);
        }
        ended = false;
        for (int field : layout.numbers) {
            if (!field) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << info.key << ": number fields after a 0";
            EXPECT_TRUE(inRecord(field)) << info.key << " number field " << field;
            EXPECT_FALSE(commands.contains(field) || field == layout.tip || field == layout.picture)
                << info.key << " number field " << field;
        }
        for (int field : {info.events.leftRelease, info.events.rightRelease, info.events.doubleClick,
                          info.events.enter, info.events.change}) {
            if (field) {
                EXPECT_TRUE(commands.contains(field)) << info.key << " event field " << field;
            }
        }
        if (info.events.tip) {
            EXPECT_EQ(info.events.tip, layout.tip) << info.key;
        }
        if (layout.designWord) {
            EXPECT_TRUE(L(layout.designWord).startsWith(L(info.word))) << info.key;
        }
    }
}

// Saving and listing orders are ranks of the table: each rank is used once.
TEST(KindTable, RanksAreDistinct) {
    QSet<int> save, list;
    for (const KindInfo& info : Kinds()) {
        if (info.saveRank) {
            EXPECT_FALSE(save.contains(info.saveRank)) << info.key;
        }
        if (info.listRank) {
            EXPECT_FALSE(list.contains(info.listRank)) << info.key;
        }
        save.insert(info.saveRank);
        list.insert(info.listRank);
    }
}

}  // namespace
}  // namespace kov::test
