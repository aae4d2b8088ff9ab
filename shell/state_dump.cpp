/*
 * Walks the global Game and turns it into one line of JSON or a 64-bit hash. VisitGame sets the
 * order of the fields and hands each to a visitor, which appends text or mixes bytes. Both
 * visitors must offer the same member functions, since the walk is a template over them. The dump
 * skips free slots in every pool but the bosses', while the hash takes them all, so equal dumps
 * can have different hashes.
 */
#include "shell/state_dump.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "shell/game_state.h"

namespace {

// One visitor walks every field under its documented name; the JSON writer
// and the hash are two visitors, so they can never disagree about the state.
// The hash reads values, never raw struct bytes, whose padding is undefined.

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    // The name is copied without escaping, so it must hold no quotes or backslashes.
    void Key(const char* name) {
        Comma();
        out_ += '"';
        out_ += name;
        out_ += "\": ";
        needComma_ = false;
    }
    void Int(const char* name, int64_t value) {
        char text[32];
        std::snprintf(text, sizeof text, "%" PRId64, value);
        Field(name, text);
    }
    void Double(const char* name, double value) {
        char text[40];
        // Seventeen significant digits let a reader recover exactly the same double. The text is
        // at most 24 characters, which leaves room for the ".0" appended below.
        std::snprintf(text, sizeof text, "%.17g", value);
        // Keep a decimal point so a reader sees a double, as in 512.0.
        if (!std::strpbrk(text, ".eEn")) std::strcat(text, ".0");
        Field(name, text);
    }
    void IntArray(const char* name, const int32_t* values, int count) {
        Key(name);
        out_ += '[';
        for (int i = 0; i < count; ++i) {
            // The longest element is a two-character separator and eleven characters of number, 14
            // with the terminator.
            char text[16];
            std::snprintf(text, sizeof text, "%s%d", i ? ", " : "", values[i]);
            out_ += text;
        }
        out_ += ']';
        needComma_ = true;
    }
    void BeginObject(const char* name) { Open(name, '{'); }
    void EndObject() { Close('}'); }
    void BeginArray(const char* name) { Open(name, '['); }
    void EndArray() { Close(']'); }

private:
    void Comma() {
        if (needComma_) out_ += ", ";
    }
    void Field(const char* name, const char* text) {
        Key(name);
        out_ += text;
        needComma_ = true;
    }
    // A null name opens an unnamed container: the root object or an array element. Key, which
    // otherwise places the separator, is then skipped, so Comma is called directly.
    void Open(const char* name, char bracket) {
        if (name) {
            Key(name);
        } else {
            Comma();
        }
        out_ += bracket;
        needComma_ = false;
    }
    void Close(char bracket) {
        out_ += bracket;
        needComma_ = true;
    }

    // Borrowed from the caller; the string must outlive the writer.
    std::string& out_;
    // True after a finished value, false after a key or an opening bracket. One flag serves all
    // nesting depths, because a closed container is itself a finished value of the level around
    // it.
    bool needComma_ = false;
};

// FNV-1a over the values in visiting order; names are part of the stream so
// that a value moving from one field to another changes the hash.
class Hasher {
public:
    void Key(const char* name) { Bytes(name, std::strlen(name)); }
    void Int(const char* name, int64_t value) {
        Key(name);
        // Integers are mixed as eight bytes whatever the field's width, in the machine's byte
        // order, so hashes compare only between machines of the same endianness.
        Bytes(&value, sizeof value);
    }
    void Double(const char* name, double value) {
        Key(name);
        // The bit pattern is hashed, so 0.0 and -0.0 give different hashes although == calls them
        // equal.
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void IntArray(const char* name, const int32_t* values, int count) {
        Key(name);
        for (int i = 0; i < count; ++i) Int("", values[i]);
    }
    void BeginObject(const char* name) {
        if (name) Key(name);
        Bytes("{", 1);
    }
    void EndObject() { Bytes("}", 1); }
    // Unlike BeginObject, this needs a name that is not null, because Key measures its length.
    void BeginArray(const char* name) {
        Key(name);
        Bytes("[", 1);
    }
    void EndArray() { Bytes("]", 1); }
    uint64_t Value() const { return hash_; }

private:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // FNV-1a mixes the byte in before multiplying; the product wraps modulo 2^64. Changing
            // this order or either constant changes the resulting hashes.
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
    }
    uint64_t hash_ = 14695981039346656037ull;
};

// Field names and their order feed the hash, so renaming or moving a line changes it for an
// unchanged state. A field added to a record reaches the dump and the hash only once it is visited
// here or in its own function below.
template <class Visitor>
void VisitPlayer(Visitor& v, const PlayerRecord& p) {
    v.BeginObject("PlayerState");
    v.Double("PlayerX", p.PlayerX);
    v.Double("PlayerY", p.PlayerY);
    v.Int("Invulnerability", p.Invulnerability);
    v.Int("Lives", p.Lives);
    v.Int("MiniCount", p.MiniCount);
    v.Int("Charge", p.Charge);
    v.Int("Bombs", p.Bombs);
    v.Int("BombCooldown", p.BombCooldown);
    v.Int("DeathTimer", p.DeathTimer);
    v.Int("Dying", p.Dying);
    v.Int("Deaths", p.Deaths);
    v.Int("Extends", p.Extends);
    v.EndObject();
}

template <class Visitor>
void VisitSave(Visitor& v, const SaveRecord& s) {
    v.BeginObject("SaveData");
    v.Int("firstLaunch", s.firstLaunch);
    v.Int("marker", s.marker);
    v.IntArray("cleared", s.cleared, 5);
    v.IntArray("best", s.best, 5);
    v.Int("spare", s.spare);
    v.EndObject();
}

// The active flag is left to VisitPool, which adds it only when visiting every slot.
template <class Visitor>
void VisitRecord(Visitor& v, const Shot& r) {
    v.Double("x", r.x);
    v.Double("y", r.y);
    v.Double("angle", r.angle);
}

template <class Visitor>
void VisitRecord(Visitor& v, const Bullet& r) {
    v.Double("x", r.x);
    v.Double("y", r.y);
    v.Double("speed", r.speed);
    v.Double("angle", r.angle);
    v.Int("kind", r.kind);
    v.Int("size", r.size);
    v.Int("timer", r.timer);
}

template <class Visitor>
void VisitRecord(Visitor& v, const Item& r) {
    v.Double("x", r.x);
    v.Double("y", r.y);
    v.Int("kind", r.kind);
    v.Double("speed", r.speed);
    v.Double("angle", r.angle);
    v.Int("homing", r.homing);
}

// Life is both data and the mark of a free slot, so it needs no separate flag; hitPoints does the
// same for enemies.
template <class Visitor>
void VisitRecord(Visitor& v, const Effect& r) {
    v.Int("x", r.x);
    v.Int("y", r.y);
    v.Int("kind", r.kind);
    v.Int("life", r.life);
    v.Int("value", r.value);
}

template <class Visitor>
void VisitRecord(Visitor& v, const Enemy& r) {
    v.Int("hitPoints", r.hitPoints);
    v.Double("x", r.x);
    v.Double("y", r.y);
    v.Double("speed", r.speed);
    v.Double("angle", r.angle);
    v.Int("kind", r.kind);
    v.Int("age", r.age);
    v.Int("fireTurn", r.fireTurn);
    v.Int("freezeTime", r.freezeTime);
}

template <class Visitor>
void VisitRecord(Visitor& v, const Boss& r) {
    v.Int("hitPoints", r.hitPoints);
    v.Double("x", r.x);
    v.Double("y", r.y);
    v.Double("speed", r.speed);
    v.Double("angle", r.angle);
    v.Int("kind", r.kind);
    v.Int("phaseClock", r.phaseClock);
    v.Int("memo", r.memo);
    v.Int("phase", r.phase);
    v.Int("shieldTime", r.shieldTime);
    v.Int("freezeTime", r.freezeTime);
}

bool InUse(const Shot& r) { return r.active == 1; }
bool InUse(const Bullet& r) { return r.active == 1; }
bool InUse(const Item& r) { return r.active == 1; }
bool InUse(const Effect& r) { return r.life > 0; }
// An enemy with negative hit points is still listed, since only exactly 0 frees its slot.
bool InUse(const Enemy& r) { return r.hitPoints != 0; }
bool InUse(const Boss&) { return true; }  // every boss slot is listed

// Pools list the slots in use, each with its slot number. Slots not listed
// can still hold values that later spawns inherit (a bullet's size and
// timer), so the hash covers every slot whole.
template <class Visitor, class Record, int N>
void VisitPool(Visitor& v, const char* name, const Record (&pool)[N], bool everySlot) {
    v.BeginArray(name);
    for (int slot = 0; slot < N; ++slot) {
        if (!everySlot && !InUse(pool[slot])) continue;
        v.BeginObject(nullptr);
        // Skipped slots make the array position no guide: with slots 0 and 3 in use, the second
        // element carries slot 3.
        v.Int("slot", slot);
        if (everySlot) {
            // A listed slot in the dump is known to have active at 1, but the hash must tell free
            // slots from used ones. The requires test picks the records that have the field:
            // shots, bullets and items.
            if constexpr (requires { pool[slot].active; }) v.Int("active", pool[slot].active);
        }
        VisitRecord(v, pool[slot]);
        v.EndObject();
    }
    v.EndArray();
}

template <class Visitor>
void VisitGame(Visitor& v, const GameState& g, bool everySlot) {
    v.Int("SceneId", g.SceneId);
    v.Int("StageClock", g.StageClock);
    v.Int("QuitFlag", g.QuitFlag);
    v.Int("PauseFlag", g.PauseFlag);
    v.Int("MenuCursor", g.MenuCursor);
    v.Int("EndClock", g.EndClock);
    v.Int("GameOverClock", g.GameOverClock);
    v.Int("EndingFlag", g.EndingFlag);
    v.Int("DialoguePage", g.DialoguePage);
    v.Int("LaunchFade", g.LaunchFade);
    v.Int("PreviewDim", g.PreviewDim);
    v.Int("ShotDamage", g.ShotDamage);
    v.Int("SaveLoaded", g.SaveLoaded);
    // The unsigned value widens to 64 bits, so the top of its range prints as 4294967295 and not
    // as -1.
    v.Int("RandomState", g.RandomState);
    VisitPlayer(v, g.PlayerState);
    VisitSave(v, g.SaveData);
    VisitPool(v, "ShotPool", g.ShotPool, everySlot);
    VisitPool(v, "BulletPool", g.BulletPool, everySlot);
    VisitPool(v, "EnemyPool", g.EnemyPool, everySlot);
    // Bosses pass true for the dump as well, so all ten slots appear even when empty.
    VisitPool(v, "BossPool", g.BossPool, true);
    VisitPool(v, "ItemPool", g.ItemPool, everySlot);
    VisitPool(v, "EffectPool", g.EffectPool, everySlot);
}

}  // namespace

std::string DumpGameState(int frame) {
    std::string out;
    // A starting capacity of 65536 bytes, not a limit; the string grows if many slots are in use.
    out.reserve(1 << 16);
    JsonWriter writer(out);
    writer.BeginObject(nullptr);
    // The caller's frame number is only a label in the dump and takes no part in the hash.
    writer.Int("frame", frame);
    VisitGame(writer, Game, false);
    writer.EndObject();
    out += '\n';
    return out;
}

uint64_t HashGameState() {
    Hasher hasher;
    // Leftover values in free slots count too, because a later spawn may inherit them.
    VisitGame(hasher, Game, true);
    return hasher.Value();
}
