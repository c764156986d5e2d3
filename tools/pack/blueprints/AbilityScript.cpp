/*
 * Turns the written steps of an ability into the node graph that the battle walks.
 * AbilityScript::Expand feeds the steps one by one to a single Expander, which splits each into
 * Words, reads it from left to right by the phrase its first word opens, and adds nodes to a
 * shared Graph as it goes. Reading and building are one pass, so a node's inputs are always added
 * before the node itself, and the order of the calls is the order of the walk. Finish then links
 * the nodes and hands over what was noted on the way: variables, main stat and whether enemies are
 * targeted. Any mistake throws ScriptError, and Expand adds the number of the step.
 */
#include "pack/blueprints/AbilityScript.h"

#include "foundation/text/StringExtensions.h"
#include "pack/blueprints/RecordReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>

namespace Zentor::Tidereach::Pack {

namespace AbilityScriptDetail {

using Commons::FixedPoint;
using Commons::Guid;

// These spellings go into the nodes as they stand, both alone ("Red") and behind a prefix
// ("ColorRed").
constexpr std::array<std::string_view, 5> Colours = {"Red", "Blue", "Green", "Purple", "Yellow"};

/// The words of one step, read from the front.
class Words {
public:
    explicit Words(const std::string& text) {
        std::string spaced;
        for (const char letter : text) {
            // A colon or comma becomes a word of its own, always ",", even when written against
            // its neighbour: "chance, damage" reads as "chance" "," "damage". Both marks are
            // therefore the same to the parser.
            if (letter == ':' || letter == ',') {
                spaced += " , ";
            } else {
                spaced += letter;
            }
        }
        std::istringstream stream(spaced);
        std::string word;
        while (stream >> word) {
            _words.push_back(word);
        }
    }

    bool AtEnd() const { return _position >= _words.size(); }
    const std::string& Peek() const {
        // At the end Peek gives an empty word instead of throwing, so callers can compare it
        // freely. The static string keeps the returned reference valid.
        static const std::string none;
        return AtEnd() ? none : _words[_position];
    }
    std::string Take(const char* what) {
        if (AtEnd()) {
            throw ScriptError(fmt::format("expected {} at the end", what));
        }
        return _words[_position++];
    }
    bool TakeIf(std::string_view word) {
        if (!AtEnd() && _words[_position] == word) {
            ++_position;
            return true;
        }
        return false;
    }
    void Expect(std::string_view word) {
        if (AtEnd()) {
            throw ScriptError(fmt::format("expected '{}' at the end", word));
        }
        if (_words[_position] != word) {
            throw ScriptError(fmt::format("expected '{}' where '{}' stands", word, _words[_position]));
        }
        ++_position;
    }

private:
    std::vector<std::string> _words;
    std::size_t _position = 0;
};

/// A number list of one value (constant), several values by ability level, or a random range.
struct Value {
    // Constant holds one number, ByLevel one per level starting with level 1, and Range exactly
    // two, low then high.
    enum class Kind { Constant, ByLevel, Range } Type = Kind::Constant;
    /// Decimal texts, exactly as the author meant them ("1.1", not the nearest binary fraction).
    std::vector<std::string> Numbers;
};

FixedPoint Decimal(const std::string& text) {
    auto number = ParseDecimal(text);
    if (!number) {
        throw ScriptError(fmt::format("'{}' is not a number", text));
    }
    return *number;
}

/// The decimal text divided by 100, by moving its point: "110" gives "1.1", "5" gives "0.05".
std::string Hundredth(const std::string& text) {
    // Called only for its throw: the code below cuts the text by position and needs it to be a
    // number.
    Decimal(text);
    const bool negative = text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    std::size_t point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
    }
    std::string whole = digits.substr(0, point);
    const std::string fraction = point < digits.size() ? digits.substr(point + 1) : std::string();
    // At least three digits leave one before the moved point: "5" becomes "005", which splits into
    // "0" and "05".
    while (whole.size() < 3) {
        whole.insert(0, "0");
    }
    std::string result = whole.substr(0, whole.size() - 2);
    std::string decimals = whole.substr(whole.size() - 2) + fraction;
    // Strips leading zeros but keeps the last digit, so "0110" gives "1.1" and "5" keeps the zero
    // of "0.05".
    result.erase(0, std::min(result.find_first_not_of('0'), result.size() - 1));
    // Trailing zeros go, so that equal shares get equal text and can share a constant node: "100"
    // gives "1", not "1.00".
    while (!decimals.empty() && decimals.back() == '0') {
        decimals.pop_back();
    }
    return (negative ? "-" : "") + result + (decimals.empty() ? "" : "." + decimals);
}

/// "12", "1.5", "10/12/14" (by ability level) or "8..12" (drawn at random); a trailing "%" divides by 100.
Value ReadValue(std::string word, bool& percent) {
    // One sign at the end covers the whole word: "100/110/120%" gives "1", "1.1" and "1.2". The
    // caller learns of it through percent, because some phrases accept only percentages or read
    // them differently.
    percent = !word.empty() && word.back() == '%';
    if (percent) {
        word.pop_back();
    }
    Value value;
    const auto scale = [&](const std::string& text) {
        Decimal(text);
        return percent ? Hundredth(text) : text;
    };
    // Looked for before the slashes, so a range has exactly two ends and cannot vary by level.
    // Equal ends are allowed.
    if (auto dots = word.find(".."); dots != std::string::npos) {
        value.Type = Value::Kind::Range;
        value.Numbers = {scale(word.substr(0, dots)), scale(word.substr(dots + 2))};
        if (Decimal(value.Numbers[1]) < Decimal(value.Numbers[0])) {
            throw ScriptError(fmt::format("the range '{}' runs backwards", word));
        }
        return value;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = word.find('/', start);
        // On the last piece slash is npos, and substr then simply runs to the end of the word. An
        // empty piece, as in "10//14", goes through the number check like any other.
        value.Numbers.push_back(scale(word.substr(start, slash - start)));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    value.Type = value.Numbers.size() > 1 ? Value::Kind::ByLevel : Value::Kind::Constant;
    return value;
}

int32_t ReadCount(Words& words, const char* what) {
    const std::string word = words.Take(what);
    const FixedPoint number = Decimal(word);
    const auto whole = static_cast<int32_t>(number.ToInt64());
    // Comparing with the whole number converted back catches fractions: 1.5 cannot equal any whole
    // number. Zero passes here, so a caller that needs at least one must check for it, as Turns
    // does.
    if (number < FixedPoint(0) || number > FixedPoint(99) || number != FixedPoint(whole)) {
        throw ScriptError(fmt::format("'{}' is not a whole number of {}", word, what));
    }
    return whole;
}

/// Builds the node list: constants first, then the steps' nodes in walk order.
class Graph {
public:
    // Keeps a reference to the options, which must outlive the graph.
    explicit Graph(const ScriptOptions& options) : _options(options) {}

    Guid Constant(const std::string& text) {
        // Constants are shared by their exact text, whatever they are used for: the "1" of an
        // amount and the "1" of a turn count are one node. This keeps long scripts within the
        // battle's limit on nodes.
        auto found = _constants.find(text);
        if (found != _constants.end()) {
            return found->second;
        }
        AbilityNode node;
        node.Id = NewId();
        node.Controller = "AssignedVariable";
        node.AssignedValue = AbilityNodeData(text);
        _constantNodes.push_back(node);
        _constants.emplace(text, node.Id);
        return node.Id;
    }

    // Appends a node to the walk. Inputs are passed as ids, so they have to be added first, which
    // nested calls do by themselves. The id is returned by value, as a later Add may move the
    // list.
    Guid Add(std::string controller, std::vector<Guid> inputs) {
        Body body;
        body.Node.Id = NewId();
        body.Node.Controller = std::move(controller);
        body.Node.InputNodes = std::move(inputs);
        _body.push_back(std::move(body));
        return _body.back().Node.Id;
    }

    /// A number list node for the value: the constant itself, the ability variable, or a random draw.
    Guid Number(const Value& value) {
        if (value.Type == Value::Kind::Constant) {
            return Constant(value.Numbers.front());
        }
        if (value.Type == Value::Kind::Range) {
            // The braces evaluate from left to right, so the low end is created first and node ids
            // come out the same on every build.
            return Add("RandomValue", {Constant(value.Numbers[0]), Constant(value.Numbers[1])});
        }
        AbilityVariable variable;
        // The position in Variables makes the id unique within the ability. Two equal lists still
        // give two variables.
        variable.Id = Commons::AsGuid(fmt::format("{}:variable:{}", _options.AbilityKey, Variables.size()));
        variable.Name = fmt::format("value {}", Variables.size() + 1);
        for (std::size_t level = 0; level < value.Numbers.size(); ++level) {
            // Levels count from 1: "10/12/14" gives 10 at level 1, 12 at level 2 and 14 at level
            // 3.
            variable.Levels.push_back({static_cast<int32_t>(level + 1), AbilityNodeData(value.Numbers[level])});
        }
        Variables.push_back(variable);
        // The node does not hold the numbers. It names the variable by id, so the ability must
        // carry Variables along with the nodes.
        return Add("ExternalVariable", {Constant(variable.Id.ToString())});
    }

    /// Starts a branch at the condition node just added; the branch runs to EndBranch.
    std::size_t BeginBranch() { return _body.size() - 1; }
    // Stores the index of the node that will follow the branch, which may not exist yet. An index
    // stays right while the list grows, where a pointer would not.
    void EndBranch(std::size_t condition) { _body[condition].SkipTo = _body.size(); }

    std::vector<AbilityNode> Finish() {
        std::vector<AbilityNode> nodes = _constantNodes;
        for (const Body& body : _body) {
            nodes.push_back(body.Node);
        }
        const std::size_t offset = _constantNodes.size();
        // By default each node leads to the next, constants included, so the walk passes through
        // all constants before it reaches the first step. The last node gets no output.
        for (std::size_t index = 0; index + 1 < nodes.size(); ++index) {
            nodes[index].OutputNodes = {nodes[index + 1].Id};
        }
        // Runs after the plain chain because it replaces the single output of a condition with
        // two: the next node when it holds, the first node after the branch when it does not. In
        // "if count of all enemies > 2 then heal 40 to self" the condition is body node 2 and the
        // branch covers 3 and 4, so SkipTo is 5. With no further step that is past the end, and
        // the second output is the empty id.
        for (std::size_t index = 0; index < _body.size(); ++index) {
            if (_body[index].SkipTo) {
                const std::size_t skip = *_body[index].SkipTo;
                const Guid otherwise = skip < _body.size() ? _body[skip].Node.Id : Guid::Empty;
                const Guid then = index + 1 < _body.size() ? _body[index + 1].Node.Id : Guid::Empty;
                nodes[offset + index].OutputNodes = {then, otherwise};
            }
        }
        return nodes;
    }

    std::vector<AbilityVariable> Variables;

private:
    struct Body {
        AbilityNode Node;
        // Set only on conditions; an index into the body list, without the constants that Finish
        // puts in front.
        std::optional<std::size_t> SkipTo;
    };

    // Constants and steps draw from one counter, so the ids depend on the ability key and the
    // order of creation. Creating nodes in another order changes the ids of a script whose text is
    // the same.
    Guid NewId() { return Commons::AsGuid(fmt::format("{}:node:{}", _options.AbilityKey, _counter++)); }

    const ScriptOptions& _options;
    std::map<std::string, Guid> _constants;
    std::vector<AbilityNode> _constantNodes;
    std::vector<Body> _body;
    int32_t _counter = 0;
};

/// Expands one step after another into a shared graph.
class Expander {
public:
    explicit Expander(const ScriptOptions& options) : _options(options), _graph(options) {}

    // Reads one step: an optional condition, then exactly one action. Only that action is
    // conditional; the next step runs either way.
    void Step(const std::string& text) {
        Words words(text);
        if (words.Peek() == "if" || words.Peek() == "with") {
            Condition(words);
            if (!words.TakeIf("then")) {
                words.Expect(",");
            }
            // Must follow Condition directly, since BeginBranch takes the last node added to be
            // the condition.
            const std::size_t branch = _graph.BeginBranch();
            Action(words);
            _graph.EndBranch(branch);
        } else {
            Action(words);
        }
        // Words left over are an error, so a misspelt ending such as a wrong "as" is not silently
        // ignored.
        if (!words.AtEnd()) {
            throw ScriptError(fmt::format("'{}' is left over at the end", words.Peek()));
        }
    }

    ScriptGraph Finish() {
        ScriptGraph result;
        result.Nodes = _graph.Finish();
        result.Variables = _graph.Variables;
        result.HarmsEnemies = _harmsEnemies;
        result.Damages = _damages;
        result.MainStat = _mainStat.value_or(Stat::Health);
        return result;
    }

private:
    void Condition(Words& words) {
        if (words.TakeIf("with")) {
            bool percent = false;
            const Value chance = ReadValue(words.Take("a chance"), percent);
            words.Expect("chance");
            if (!percent || chance.Type != Value::Kind::Constant) {
                throw ScriptError("a chance is written as a percentage, such as 'with 30% chance, ...'");
            }
            // A draw between 0 and 1 is compared with the share: "with 30% chance" holds when the
            // draw is less than 0.3.
            const Guid roll = _graph.Add("RandomValue", {_graph.Constant("0"), _graph.Constant("1")});
            _graph.Add("Condition", {roll, _graph.Number(chance), _graph.Constant("LessThan"), _graph.Constant("Any")});
            return;
        }
        words.Expect("if");
        const Guid subject = Subject(words);
        const std::string comparison = words.Take("a comparison");
        static const std::map<std::string, std::string> operators = {
            {"<", "LessThan"}, {"<=", "LessThanOrEqual"}, {">", "GreaterThan"}, {">=", "GreaterThanOrEqual"},
            {"=", "Equal"},    {"!=", "NotEqual"},
        };
        auto found = operators.find(comparison);
        if (found == operators.end()) {
            throw ScriptError(fmt::format("'{}' is not one of < <= > >= = !=", comparison));
        }
        bool percent = false;
        const Value limit = ReadValue(words.Take("a number"), percent);
        // The limit is turned into nodes before the condition is added, even when it is a list by
        // level or a range, so the condition stays the last node, as BeginBranch needs.
        _graph.Add("Condition",
                   {subject, _graph.Number(limit), _graph.Constant(found->second), _graph.Constant("Any")});
    }

    /// "count of T", "effects on T" ("buffs", "debuffs"), "lowest health of T" ("highest").
    Guid Subject(Words& words) {
        const std::string word = words.Take("what to test");
        if (word == "count") {
            words.Expect("of");
            return _graph.Add("CountTargets", {Targets(words)});
        }
        if (word == "effects" || word == "buffs" || word == "debuffs") {
            words.Expect("on");
            const std::string behaviour = word == "effects" ? "Any" : word == "buffs" ? "Buff" : "Debuff";
            const Guid counts = _graph.Add("CountStatusEffects", {Targets(words), _graph.Constant(behaviour)});
            // A condition compares one number, so the counts are summed over the targets first.
            return _graph.Add("Measures", {counts, _graph.Constant("Sum")});
        }
        if (word == "lowest" || word == "highest") {
            const Stat stat = StatName(words);
            words.Expect("of");
            // Health is compared as a share, so "lowest health of all allies < 50%" tests against
            // 0.5. Other stats are compared as plain numbers.
            const Guid shares =
                _graph.Add("CombatantStat", {Targets(words), _graph.Constant(StatText(stat)),
                                             _graph.Constant(stat == Stat::Health ? "Percentage" : "Absolute")});
            return _graph.Add("Measures", {shares, _graph.Constant(word == "lowest" ? "Lowest" : "Highest")});
        }
        throw ScriptError(
            fmt::format("'{}' is not something to test: count, effects, buffs, debuffs, lowest, highest", word));
    }

    void Action(Words& words) {
        const std::string verb = words.Take("what the step does");
        if (verb == "damage" || verb == "heal") {
            Health(words, verb == "damage");
        } else if (verb == "raise" || verb == "lower") {
            StatOverTime(words, verb == "raise");
        } else if (verb == "add") {
            Shield(words);
        } else if (verb == "stun" || verb == "sleep") {
            Exhaust(words, verb == "stun" ? "Stunned" : "Sleeping");
        } else if (verb == "taunt" || verb == "hide") {
            Constrain(words, verb == "taunt" ? "MustBeTargeted" : "MustNotBeTargeted");
        } else if (verb == "mute") {
            Mute(words);
        } else if (verb == "cleanse" || verb == "dispel") {
            Remove(words, verb == "cleanse");
        } else if (verb == "rally") {
            Rally(words);
        } else {
            throw ScriptError(
                fmt::format("'{}' is no step: damage, heal, raise, lower, add, stun, sleep, taunt, "
                            "hide, mute, cleanse, dispel, rally",
                            verb));
        }
    }

    void Health(Words& words, bool damage) {
        const Guid amount = Amount(words);
        words.Expect("to");
        // Amount and targets are each built once and feed all five colours below. Building them
        // inside the loop would give every colour a random draw of its own.
        const Guid targets = Targets(words);
        std::optional<int32_t> turns;
        if (words.TakeIf("over")) {
            turns = ReadCount(words, "turns");
            words.Expect("turns");
        }
        const Guid asset = _graph.Constant(AssetName(words, damage ? "wound" : "mend"));
        Main(Stat::Health);
        if (!damage) {
            if (turns) {
                _graph.Add("HealOverTime", {targets, amount, _graph.Constant(std::to_string(*turns)), asset});
            } else {
                _graph.Add("Heal", {targets, amount});
            }
            return;
        }
        _damages = true;
        const Guid piercing = _graph.Constant("0");
        // A damage node carries one colour, so the targets are split by colour and each group gets
        // its own node. This is costly: "damage 40 to all enemies" makes 14 constants and 11
        // further nodes, 25 in all. A second step with the same words adds only the 11, because
        // its constants are shared.
        for (const std::string_view colour : Colours) {
            const Guid coloured =
                _graph.Add("TargetsFilter", {targets, _graph.Constant(fmt::format("Color{}", colour))});
            const Guid colourName = _graph.Constant(std::string(colour));
            if (turns) {
                _graph.Add("DamageOverTime",
                           {coloured, amount, colourName, piercing, _graph.Constant(std::to_string(*turns)), asset});
            } else {
                _graph.Add("Damage", {coloured, amount, colourName, piercing});
            }
        }
    }

    void StatOverTime(Words& words, bool raise) {
        const Stat stat = StatName(words);
        static const std::map<Stat, std::string> controllers = {
            {Stat::Attack, "ModifyAttackOverTime"},         {Stat::Critical, "ModifyCriticalOverTime"},
            {Stat::Speed, "ModifySpeedOverTime"},           {Stat::Spirit, "ModifySpiritOverTime"},
            {Stat::HealFactor, "ModifyHealFactorOverTime"},
        };
        // Health and shield are known stats but have no controller here, so they get a message of
        // their own instead of "is not a stat".
        auto controller = controllers.find(stat);
        if (controller == controllers.end()) {
            throw ScriptError("only attack, critical, speed, spirit and heal_factor are raised or lowered for turns");
        }
        words.Expect("by");
        Guid amount = Amount(words);
        if (!raise) {
            // Lowering is raising by the negative amount: 20 becomes -20. Multiplying in the graph
            // also works for amounts that are known only in battle, such as "10% spirit".
            amount = _graph.Add("ArithmeticOperation", {amount, _graph.Constant("-1"), _graph.Constant("Multiply")});
        }
        words.Expect("on");
        const Guid targets = Targets(words);
        const Guid turns = Turns(words);
        const Guid asset = _graph.Constant(AssetName(words, raise ? "boon" : "bane"));
        Main(stat);
        _graph.Add(controller->second, {targets, amount, turns, asset, _graph.Constant(raise ? "Buff" : "Debuff")});
    }

    void Shield(Words& words) {
        const Guid amount = Amount(words);
        words.Expect("shield");
        words.Expect("to");
        const Guid targets = Targets(words);
        Main(Stat::Shield);
        _graph.Add("ModifyStat", {targets, amount, _graph.Constant("Shield"), _graph.Constant("Relative")});
    }

    void Exhaust(Words& words, const char* exhaustion) {
        const Guid targets = Targets(words);
        const Guid turns = Turns(words);
        // Compared as std::string, because two const char pointers would compare addresses and not
        // the words.
        const Guid asset = _graph.Constant(AssetName(words, exhaustion == std::string("Stunned") ? "stun" : "sleep"));
        Main(Stat::Exhaustion);
        _graph.Add("ModifyExhaustionOverTime", {targets, _graph.Constant(exhaustion), turns, asset});
    }

    void Constrain(Words& words, const char* constraint) {
        const Guid targets = Targets(words);
        const Guid turns = Turns(words);
        const Guid asset =
            _graph.Constant(AssetName(words, constraint == std::string("MustBeTargeted") ? "taunt" : "veil"));
        Main(Stat::TargetConstraint);
        _graph.Add("ModifyTargetConstraintOverTime",
                   {targets, _graph.Constant(constraint), turns, asset, _graph.Constant("Buff")});
    }

    /// "mute abilities 2, 3 and 4 of T for N turns": the second to fourth abilities may be named; the first never is.
    void Mute(Words& words) {
        words.Expect("abilities");
        std::array<bool, 3> muted = {false, false, false};
        // At the end of the step Peek is empty and not "of", so the loop goes on to Take, which
        // throws; a missing "of" cannot loop forever.
        while (words.Peek() != "of") {
            const std::string item = words.Take("which abilities");
            if (item == "," || item == "and") {
                continue;
            }
            if (item != "2" && item != "3" && item != "4") {
                throw ScriptError(fmt::format("'{}' is not one of the abilities 2, 3 and 4", item));
            }
            // Ability 2 is flag 0 and ability 4 is flag 2, so "2 and 4" gives true, false, true.
            // The check above keeps the index in range. Naming one twice changes nothing.
            muted.at(std::stoul(item) - 2) = true;
        }
        if (std::ranges::none_of(muted, [](bool flag) { return flag; })) {
            throw ScriptError("name the abilities to mute: 2, 3 or 4");
        }
        words.Expect("of");
        const Guid targets = Targets(words);
        const Guid turns = Turns(words);
        const Guid asset = _graph.Constant(AssetName(words, "hush"));
        Main(Stat::Health);
        _graph.Add("MuteAbilities",
                   {targets, asset, turns, _graph.Constant(muted[0] ? "true" : "false"),
                    _graph.Constant(muted[1] ? "true" : "false"), _graph.Constant(muted[2] ? "true" : "false")});
    }

    /// "cleanse debuffs from T", "dispel 1 buffs from T": a count picks that many at random.
    void Remove(Words& words, bool cleanse) {
        std::optional<int32_t> count;
        // Both kinds are tested, so "cleanse buffs" fails in Expect below with the word it wanted,
        // and not with "'buffs' is not a number".
        if (words.Peek() != "debuffs" && words.Peek() != "buffs") {
            count = ReadCount(words, "effects");
        }
        words.Expect(cleanse ? "debuffs" : "buffs");
        words.Expect("from");
        const Guid targets = Targets(words);
        Main(Stat::Spirit);
        // Inputs are told apart by position: the empty id holds the third place, so that the count
        // and "Random" land in the fourth and fifth. Without a count the list ends after three.
        std::vector<Guid> inputs = {targets, _graph.Constant(cleanse ? "Debuff" : "Buff"), Guid::Empty};
        if (count) {
            inputs.push_back(_graph.Constant(std::to_string(*count)));
            inputs.push_back(_graph.Constant("Random"));
        }
        _graph.Add("RemoveActiveEffects", inputs);
    }

    void Rally(Words& words) {
        const Guid targets = Targets(words);
        const Guid asset = _graph.Constant(AssetName(words, "rally"));
        Main(Stat::Speed);
        _graph.Add("TriggerAbility", {targets, asset, _graph.Constant("Buff")});
    }

    /// "40", "8..12", "120% attack", "100/110/120% spirit", "15% max health": shares are of the user's own stats.
    Guid Amount(Words& words) {
        bool percent = false;
        const Value value = ReadValue(words.Take("an amount"), percent);
        if (!percent) {
            return _graph.Number(value);
        }
        const std::string& next = words.Peek();
        // A percentage not followed by one of these words stays a plain share: "raise critical by
        // 20% on self" gives 0.2. With one, it is multiplied by the user's stat: "120% attack" is
        // attack times 1.2.
        if (next != "attack" && next != "spirit" && next != "health" && next != "max" && next != "speed" &&
            next != "shield") {
            return _graph.Number(value);
        }
        bool initial = false;
        // "max health" reads the initial value, plain "health" the current one, so "15% max
        // health" does not shrink as the user is hurt.
        if (words.TakeIf("max")) {
            initial = true;
            words.Expect("health");
        }
        const Stat stat = initial ? Stat::Health : StatName(words);
        const Guid self = _graph.Add("Targets", {_graph.Constant("Self")});
        const Guid base = _graph.Add("CombatantStat", {self, _graph.Constant(StatText(stat)),
                                                       _graph.Constant(initial ? "Initial" : "Absolute")});
        return _graph.Add("ArithmeticOperation", {base, _graph.Number(value), _graph.Constant("Multiply")});
    }

    Guid Turns(Words& words) {
        words.Expect("for");
        const int32_t turns = ReadCount(words, "turns");
        if (turns < 1) {
            throw ScriptError("an effect lasts at least 1 turn");
        }
        // "turn" is accepted as well, for "for 1 turn". Trying "turns" first and leaving "turn" to
        // Expect gives the error when neither stands there.
        if (!words.TakeIf("turns")) {
            words.Expect("turn");
        }
        return _graph.Constant(std::to_string(turns));
    }

    // Reads the optional "as NAME". It has to be called after the targets and turns have been
    // read, since it looks only at the next word.
    std::string AssetName(Words& words, const char* fallback) {
        if (words.TakeIf("as")) {
            return words.Take("an effect name");
        }
        return fallback;
    }

    Stat StatName(Words& words) {
        const std::string word = words.Take("a stat");
        static const std::map<std::string, Stat> stats = {
            {"attack", Stat::Attack},          {"spirit", Stat::Spirit},
            {"health", Stat::Health},          {"speed", Stat::Speed},
            {"shield", Stat::Shield},          {"critical", Stat::Critical},
            {"heal_factor", Stat::HealFactor},
        };
        auto found = stats.find(word);
        if (found == stats.end()) {
            throw ScriptError(
                fmt::format("'{}' is not a stat: attack, spirit, health, speed, shield, critical, heal_factor", word));
        }
        return found->second;
    }

    // Gives the enumerator's own name, which goes into the nodes as text, so renaming a Stat
    // changes what scripts produce.
    static std::string StatText(Stat stat) {
        std::string text;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<Stat>>([&](auto enumerator) {
            if (enumerator.value == stat) {
                text = enumerator.name;
            }
        });
        return text;
    }

    /// A target phrase; see the documentation for the list.
    Guid Targets(Words& words) {
        const std::string first = words.Take("whom the step acts on");
        if (first == "self") {
            return _graph.Add("Targets", {_graph.Constant("Self")});
        }
        if (first == "selected") {
            if (_options.Landing) {
                throw ScriptError("a landing ability runs with nobody selected: 'selected' cannot be used");
            }
            return Selector(words.Take("enemy or ally") == "enemy" ? "SelectedEnemy" : "SelectedAlly", words);
        }
        if (first == "all") {
            const std::string side = words.Take("enemies or allies");
            if (side != "enemies" && side != "allies") {
                throw ScriptError(fmt::format("expected 'enemies' or 'allies' where '{}' stands", side));
            }
            MarkSide(side == "enemies");
            return _graph.Add("Targets", {_graph.Constant(side == "enemies" ? "AllEnemies" : "AllAllies")});
        }
        if (first == "random") {
            const std::string side = words.Take("enemy or ally");
            // Marked here because Selector recognises only SelectedEnemy as the enemy side; hence
            // the false passed below.
            MarkSide(side == "enemy");
            return Selector(side == "enemy" ? "RandomAliveEnemy" : "RandomAliveAlly", words, false);
        }
        if (first == "weakest" || first == "strongest") {
            const std::string side = words.Take("enemy or ally");
            MarkSide(side == "enemy");
            // Weakest and strongest choose among the living only. Weakest goes by the share of
            // health left, so 50 of 200 comes before 40 of 80.
            const Guid living = Living(side == "enemy");
            const bool weakest = first == "weakest";
            return _graph.Add("TargetExtreme", {living, _graph.Constant(weakest ? "Health" : "Attack"),
                                                _graph.Constant(weakest ? "LowestPercentage" : "HighestValue")});
        }
        if (first == "other") {
            words.Expect("allies");
            const Guid self = _graph.Add("Targets", {_graph.Constant("Self")});
            // Takes the living allies and removes the user, who is among them.
            return _graph.Add("CombineTargets", {Living(false), self, _graph.Constant("Not")});
        }
        if (first == "allies" || first == "enemies") {
            words.Expect("tagged");
            const std::string tag = words.Take("a tag");
            MarkSide(first == "enemies");
            const Guid all = _graph.Add("Targets", {_graph.Constant(first == "enemies" ? "AllEnemies" : "AllAllies")});
            return _graph.Add("TargetsFilter",
                              {all, _graph.Constant("Alive"), _graph.Constant("false"), _graph.Constant(tag)});
        }
        // Colours and counts come after the fixed words, so a phrase is read as a number only when
        // nothing else matches.
        for (const std::string_view colour : Colours) {
            if (LooseName(colour) == first) {
                words.Expect("enemies");
                MarkSide(true);
                return _graph.Add("TargetsFilter", {Living(true), _graph.Constant(fmt::format("Color{}", colour))});
            }
        }
        // The count may vary like any other number: "2 random enemies", "1/2/3 random enemies" or
        // "1..3 random allies".
        const Value count = [&] {
            bool percent = false;
            try {
                return ReadValue(first, percent);
            } catch (const ScriptError&) {
                // The number error is replaced, since a word that got this far is more likely a
                // misspelt target than a bad count.
                throw ScriptError(
                    fmt::format("'{}' names nobody: self, selected, all, random, weakest, strongest, "
                                "other, allies tagged, a colour, or a count of random enemies",
                                first));
            }
        }();
        words.Expect("random");
        const std::string side = words.Take("enemies or allies");
        MarkSide(side == "enemies");
        // "Unique" is passed so that the count means different targets, not the same one several
        // times.
        return _graph.Add("RandomTargets",
                          {Living(side == "enemies"), _graph.Number(count), _graph.Constant("Unique")});
    }

    Guid Selector(const std::string& selector, Words& /*words*/, bool markSide = true) {
        if (markSide) {
            MarkSide(selector == "SelectedEnemy");
        }
        return _graph.Add("Targets", {_graph.Constant(selector)});
    }

    Guid Living(bool enemies) {
        const Guid all = _graph.Add("Targets", {_graph.Constant(enemies ? "AllEnemies" : "AllAllies")});
        return _graph.Add("TargetsFilter", {all, _graph.Constant("Alive")});
    }

    // Only ever turns the flag on: one phrase naming enemies is enough, and a later phrase about
    // allies does not take it back.
    void MarkSide(bool enemies) { _harmsEnemies = _harmsEnemies || enemies; }
    void Main(Stat stat) {
        // The first action decides. A step that lowers attack followed by one that deals damage
        // leaves Attack as the main stat.
        if (!_mainStat) {
            _mainStat = stat;
        }
    }

    const ScriptOptions& _options;
    Graph _graph;
    bool _harmsEnemies = false;
    bool _damages = false;
    std::optional<Stat> _mainStat;
};

}  // namespace AbilityScriptDetail

// Expands the steps in order into one graph, sharing constants between them. The first bad step
// ends the work with a StepError and no partial graph. An empty list is reported as a fault of
// step 0.
ScriptGraph AbilityScript::Expand(const std::vector<std::string>& steps, const ScriptOptions& options) {
    AbilityScriptDetail::Expander expander(options);
    if (steps.empty()) {
        throw StepError(0, "an ability needs at least one step");
    }
    for (std::size_t index = 0; index < steps.size(); ++index) {
        try {
            expander.Step(steps[index]);
        } catch (const StepError&) {
            // A StepError already names its step, so it goes on unchanged.
            throw;
        } catch (const ScriptError& error) {
            // The index counts from 0, as in the list of steps.
            throw StepError(index, error.what());
        }
    }
    return expander.Finish();
}

}  // namespace Zentor::Tidereach::Pack
