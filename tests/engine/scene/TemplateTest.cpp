/*
 * Checks how content described as data becomes components and objects. Named fields are set on a
 * component through its registered type, a Template checks a flat list of nodes against those
 * types and instantiates it, and Clone makes further copies of objects that came from a template.
 * Sampler has one field of each supported kind and records what it saw in OnCreated, so the tests
 * can also check that fields are filled before that call. CardNodes supplies the sample tree that
 * most template tests use or damage.
 */
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/WorldFixture.h"

namespace Zentor::Engine {
namespace {

enum class Mood { Calm, Angry };
// Boost.Describe knows only the enumerators listed here, so a new one has to be added to this list
// as well as to the enum.
BOOST_DESCRIBE_ENUM(Mood, Calm, Angry)

class Badge : public Component {
public:
    std::string Text;
};

/// Every kind of field content may set.
class Sampler : public Component {
public:
    // Ties the names used in content to members. The two may differ: Mood sets Feeling, and errors
    // quote the content name.
    static void Describe(Fields<Sampler>& fields) {
        fields.Add("Count", &Sampler::Count)
            .Add("Speed", &Sampler::Speed)
            .Add("Visible", &Sampler::Visible)
            .Add("Title", &Sampler::Title)
            .Add("Tint", &Sampler::Tint)
            .Add("Offset", &Sampler::Offset)
            .Add("Mood", &Sampler::Feeling)
            .Add("Target", &Sampler::Target)
            .Add("Label", &Sampler::Label)
            .Add("Waypoints", &Sampler::Waypoints)
            .Add("Badges", &Sampler::Badges);
    }

    int Count = 0;
    float Speed = 0.0f;
    bool Visible = false;
    std::string Title;
    Color Tint{0.0f};
    glm::vec3 Offset{0.0f};
    Mood Feeling = Mood::Calm;
    Handle<GameObject> Target;
    Handle<Badge> Label;
    std::vector<glm::vec3> Waypoints;
    std::vector<Handle<Badge>> Badges;
    /// What the fields were when OnCreated ran.
    int CountWhenCreated = -1;
    bool LabelWhenCreated = false;

protected:
    // Takes a snapshot so that a test can tell fields set before creation from fields set
    // afterwards, when the final values would look the same.
    void OnCreated() override {
        CountWhenCreated = Count;
        LabelWhenCreated = static_cast<bool>(Label);
    }
};

class TemplateTest : public Testing::WorldFixture {
protected:
    // Registers both components under the names that CardNodes refers to. The registry is a member
    // of the fixture, so each test starts with just these two.
    void SetUp() override {
        WorldFixture::SetUp();
        Types.Register<Sampler>("Sampler");
        Types.Register<Badge>("Badge");
    }

    const ComponentType& SamplerType() const { return Types.Get("Sampler"); }

    ComponentTypes Types;
};

TEST_F(TemplateTest, FieldsAreSetByNameFromEveryKindOfValue) {
    auto& object = GameWorld->CreateObject("Holder");
    auto& other = GameWorld->CreateObject("Other");
    auto& badge = other.AddComponent<Badge>();
    auto& sampler = object.AddComponent<Sampler>();
    const auto& type = SamplerType();

    type.SetField(sampler, "Count", 3);
    type.SetField(sampler, "Speed", 1.5);
    type.SetField(sampler, "Visible", true);
    type.SetField(sampler, "Title", "Hello");
    type.SetField(sampler, "Tint", "#ff0000");
    // A vector value has four parts; a field with three takes x, y and z and drops w.
    type.SetField(sampler, "Offset", glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
    type.SetField(sampler, "Mood", "Angry");
    type.SetField(sampler, "Target", ObjectReference{other});
    // The same reference suits both kinds of handle: Target keeps the object itself, while Label
    // looks up the Badge on it.
    type.SetField(sampler, "Label", ObjectReference{other});
    // List elements are converted one by one by the rules for single values, so each vec4 becomes
    // a vec3 and, below, the reference becomes a Badge handle.
    type.SetField(sampler, "Waypoints", FieldList{glm::vec4(1.0f), glm::vec4(2.0f)});
    type.SetField(sampler, "Badges", FieldList{ObjectReference{other}});

    EXPECT_EQ(sampler.Count, 3);
    EXPECT_FLOAT_EQ(sampler.Speed, 1.5f);
    EXPECT_TRUE(sampler.Visible);
    EXPECT_EQ(sampler.Title, "Hello");
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(sampler.Tint, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(sampler.Offset, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sampler.Feeling, Mood::Angry);
    EXPECT_EQ(sampler.Target.Get(), &other);
    EXPECT_EQ(sampler.Label.Get(), &badge);
    EXPECT_EQ(sampler.Waypoints.size(), 2u);
    EXPECT_EQ(sampler.Badges.at(0).Get(), &badge);
}

TEST_F(TemplateTest, BadValuesAreRefusedNamingTheFieldAndChangeNothing) {
    auto& sampler = GameWorld->CreateObject().AddComponent<Sampler>();
    auto& bare = GameWorld->CreateObject("Bare");
    const auto& type = SamplerType();
    struct Row {
        const char* Field;
        FieldValue Value;
    };
    // Each row breaks one rule: 2.5 is not whole, 1e12 exceeds the range of a 32-bit int, the
    // number 1 is not a bool, a colour cannot have five digits, Bare carries no Badge, and an
    // empty reference names no object.
    const Row rows[] = {
        {"Count", 2.5},
        {"Count", 1e12},
        {"Count", "three"},
        {"Visible", 1},
        {"Tint", "#12345"},
        {"Mood", "Sulky"},
        {"Offset", "up"},
        {"Label", ObjectReference{bare}},
        {"Target", ObjectReference{}},
        {"Waypoints", FieldList{"x"}},
        {"Nonexistent", 1},
    };
    for (const auto& row : rows) {
        // Caught by hand rather than with EXPECT_THROW because the message has to be searched for
        // the field name as well.
        try {
            type.SetField(sampler, row.Field, row.Value);
            ADD_FAILURE() << row.Field << " accepted a bad value";
        } catch (const Commons::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(row.Field), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(sampler.Count, 0);
    EXPECT_TRUE(sampler.Waypoints.empty());
    // SetUp has already registered this name, and a second registration must not replace the
    // first.
    EXPECT_THROW(Types.Register<Badge>("Badge"), Commons::InvalidOperationException);
    EXPECT_THROW((void)Types.Get("Missing"), Commons::KeyNotFoundException);
}

// Builds the card as a flat list in which Parent is an index into that same list: the root is node
// 0, and Title (1) and Icon (2) hang below it.
std::vector<TemplateNode> CardNodes() {
    TemplateNode root;
    root.Name = "Card";
    // The number in a reference is a node index inside the template: Label points to node 1, which
    // has the Badge, and Target to node 2.
    root.Components.push_back(
        {"Sampler", true, {{"Count", 7}, {"Label", ObjectReference{{}, 1}}, {"Target", ObjectReference{{}, 2}}}});
    TemplateNode title;
    title.Name = "Title";
    title.Parent = 0;
    title.Components.push_back({"Badge", true, {}});
    TemplateNode icon;
    icon.Name = "Icon";
    icon.Parent = 0;
    icon.Active = false;
    icon.Position = {1.0f, 2.0f, 3.0f};
    return {root, title, icon};
}

TEST_F(TemplateTest, EachCopyPointsIntoItselfAndIsCompleteWhenCreated) {
    Template card("Card", CardNodes(), Types);
    auto& first = card.Instantiate(*GameWorld);
    auto& second = card.Instantiate(*GameWorld, &first);

    // Both copies come from the same nodes, so this shows that index references resolve within
    // each copy and never to its sibling.
    for (auto* copy : {&first, &second}) {
        auto* sampler = copy->GetComponent<Sampler>();
        ASSERT_NE(sampler, nullptr);
        EXPECT_EQ(sampler->Label.Get(), copy->FindChild("Title")->GetComponent<Badge>());
        EXPECT_EQ(sampler->Target.Get(), copy->FindChild("Icon"));
        EXPECT_EQ(sampler->CountWhenCreated, 7);
        // The Badge sits on a node listed after the root, so it must already exist when the root's
        // Sampler gets OnCreated.
        EXPECT_TRUE(sampler->LabelWhenCreated);
    }
    EXPECT_EQ(second.Parent(), &first);
    EXPECT_FALSE(first.FindChild("Icon")->IsActiveSelf());
    EXPECT_EQ(first.FindChild("Icon")->GetTransform().LocalPosition, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TemplateTest, BrokenTemplatesAreRefusedWhenMade) {
    // Each variant starts from a valid card and breaks a single rule, so a refusal can only come
    // from that change. The constructor refuses them all, before anything is put in the world.
    auto withUnknownType = CardNodes();
    withUnknownType[1].Components[0].Type = "Ghost";
    auto withUnknownField = CardNodes();
    withUnknownField[0].Components[0].Fields.emplace_back("Colour", 1);
    auto withDanglingReference = CardNodes();
    // The card has nodes 0 to 2, so index 9 points at nothing.
    withDanglingReference[0].Components[0].Fields.emplace_back("Target", ObjectReference{{}, 9});
    auto withLaterParent = CardNodes();
    // Node 1 would hang below node 2, but a parent has to come before its children in the list.
    withLaterParent[1].Parent = 2;
    for (auto* nodes : {&withUnknownType, &withUnknownField, &withDanglingReference, &withLaterParent}) {
        EXPECT_THROW(Template("Card", *nodes, Types), Commons::FormatException);
    }
    EXPECT_THROW(Template("Empty", {}, Types), Commons::FormatException);
}

TEST_F(TemplateTest, ACopyWhoseFieldCannotBeSetIsTakenAwayAgain) {
    auto nodes = CardNodes();
    // Node 2 exists, so the constructor accepts the reference. That it has no Badge shows only
    // when the field is set on a real copy.
    nodes[0].Components[0].Fields.emplace_back("Label", ObjectReference{{}, 2});  // the icon has no badge
    Template card("Card", nodes, Types);
    EXPECT_THROW(card.Instantiate(*GameWorld), Commons::FormatException);
    // One frame passes before the lookup, so that the half-made copy has been cleared away.
    RunFrames(1);
    EXPECT_EQ(GameWorld->FindObject("Card", true), nullptr);
}

TEST_F(TemplateTest, ClonesCopyAPartOfATemplateAndKeepOutsideReferences) {
    auto nodes = CardNodes();
    // The title points back at the card's icon, which lies outside the title's part.
    nodes[1].Components.push_back({"Sampler", true, {{"Count", 2}, {"Target", ObjectReference{{}, 2}}}});
    Template card("Card", nodes, Types);
    auto& original = card.Instantiate(*GameWorld);
    auto& title = *original.FindChild("Title");
    title.Name = "Title (renamed)";
    title.GetTransform().LocalPosition = {4.0f, 5.0f, 6.0f};
    title.GetComponent<Sampler>()->Count = 99;  // state that is not in the template is not copied

    // A clone mixes two sources: name and transform come from the live object, component fields
    // from the template. Hence the new name and position carry over, but Count is 2 and not 99.
    auto& copy = GameWorld->Clone(title, &original);
    EXPECT_EQ(copy.Parent(), &original);
    EXPECT_EQ(copy.Name, "Title (renamed)");
    EXPECT_EQ(copy.GetTransform().LocalPosition, glm::vec3(4.0f, 5.0f, 6.0f));
    ASSERT_NE(copy.GetComponent<Sampler>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Sampler>()->Count, 2);
    // The icon was not cloned, so the reference goes to the one beside the original title.
    EXPECT_EQ(copy.GetComponent<Sampler>()->Target.Get(), original.FindChild("Icon"));
    EXPECT_NE(copy.GetComponent<Badge>(), title.GetComponent<Badge>());

    // A copy of a copy is made the same way; a whole card copies its own inside.
    auto& again = GameWorld->Clone(copy);
    EXPECT_EQ(again.GetComponent<Sampler>()->Target.Get(), original.FindChild("Icon"));
    // Here the icon is part of what is copied, so the reference moves to the new card's own icon.
    auto& secondCard = GameWorld->Clone(original);
    EXPECT_EQ(secondCard.GetComponent<Sampler>()->Target.Get(), secondCard.FindChild("Icon"));

    // An object made in code has no template to take its fields from, so it cannot be cloned.
    auto& madeInCode = GameWorld->CreateObject("Loose");
    EXPECT_THROW(GameWorld->Clone(madeInCode), Commons::InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Engine
