// KelAccessible: the AtkObject subclass every object of ours is, with the
// types made per interface set, and its AtkObject vfuncs, which read the tree.
#include "accessibility/AccessibleObject.h"

#include "accessibility/ObjectTree.h"

#include <map>

namespace kel::a11y {
namespace {

// Adds nothing to ATK's class structure. The base type and every per-set type register with this
// size, so a field added here reaches all of them.
struct KelAccessibleClass {
  AtkObjectClass parent;
};

// ATK's own class, set by ClassInit, which runs for KelAccessible alone. The types made in TypeFor
// have no class_init, so chaining up from an object of such a type still lands in ATK and not back
// in these functions.
gpointer g_parentClass = nullptr;

const gchar* GetName(AtkObject* obj) {
  Node* node = NodeOf(obj);
  // A defunct object answers with the name stored by its last live call, since its window can no
  // longer be read.
  if (!node || node->defunct) return ATK_OBJECT_CLASS(g_parentClass)->get_name(obj);
  // ATK hands out the name without a reference: keep it in the object.
  const std::string name = NameOf(*node);
  // The pointer handed out by the previous call dies here, so a caller that wants to keep a name
  // must copy it.
  g_free(obj->name);
  obj->name = g_strdup(name.c_str());
  return obj->name;
}

AtkObject* GetParent(AtkObject* obj) {
  Node* node = NodeOf(obj);
  if (!node || node->defunct) return nullptr;
  return ParentOf(*node);
}

gint GetNChildren(AtkObject* obj) {
  Node* node = NodeOf(obj);
  return node && !node->defunct ? ChildCount(*node) : 0;
}

AtkObject* RefChild(AtkObject* obj, gint i) {
  Node* node = NodeOf(obj);
  AtkObject* child = node && !node->defunct ? ChildAt(*node, i) : nullptr;
  // ChildAt lends the cache's object, while ATK's caller unrefs what it gets. Without the extra
  // reference that unref would use up the cache's own.
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* obj) {
  Node* node = NodeOf(obj);
  return node && !node->defunct ? IndexInParent(*node) : -1;
}

AtkStateSet* RefStateSet(AtkObject* obj) {
  AtkStateSet* set = ATK_OBJECT_CLASS(g_parentClass)->ref_state_set(obj);
  Node* node = NodeOf(obj);
  // The application's node has a null hwnd and must not count as defunct. A window that is gone
  // but not yet forgotten by the cache does.
  if (!node || node->defunct || (node->hwnd && !IsWindow(node->hwnd))) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  AddStates(*node, set);
  return set;
}

AtkRelationSet* RefRelationSet(AtkObject* obj) {
  AtkRelationSet* set = ATK_OBJECT_CLASS(g_parentClass)->ref_relation_set(obj);
  Node* node = NodeOf(obj);
  if (!node || node->defunct || node->kind != Kind::Window) return set;
  auto add = [set](AtkRelationType type, HWND other) {
    AtkObject* target = other ? ForWindow(other) : nullptr;
    // A relation type already in the set is left as it is, so each type is added at most once.
    if (!target || atk_relation_set_contains(set, type)) return;
    AtkObject* targets[] = {target};
    AtkRelation* relation = atk_relation_new(targets, 1, type);
    atk_relation_set_add(set, relation);
    // The set holds its own reference; this drops the one from atk_relation_new.
    g_object_unref(relation);
  };
  add(ATK_RELATION_LABEL_FOR, LabelFor(node->hwnd));
  add(ATK_RELATION_LABELLED_BY, LabelledBy(node->hwnd));
  return set;
}

void Finalize(GObject* obj) {
  // The node goes before chaining up, because the parent's finalize belongs to tearing down the
  // instance that holds the pointer.
  delete reinterpret_cast<KelAccessible*>(obj)->node;
  G_OBJECT_CLASS(g_parentClass)->finalize(obj);
}

void ClassInit(gpointer klass, gpointer) {
  g_parentClass = g_type_class_peek_parent(klass);
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = GetName;
  atk->get_parent = GetParent;
  atk->get_n_children = GetNChildren;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = GetIndexInParent;
  atk->ref_state_set = RefStateSet;
  atk->ref_relation_set = RefRelationSet;
}

GType BaseType() {
  static GType type = 0;
  if (!type) {
    GTypeInfo info{};
    info.class_size = sizeof(KelAccessibleClass);
    info.class_init = ClassInit;
    info.instance_size = sizeof(KelAccessible);
    type = g_type_register_static(ATK_TYPE_OBJECT, "KelAccessible", &info, GTypeFlags(0));
  }
  return type;
}

// Wraps a typed Init function in the signature GObject calls. With Init as a template argument,
// each interface gets a plain function pointer of the right type.
template <typename Iface, void (*Init)(Iface*)>
void InitIface(gpointer iface, gpointer) {
  Init(static_cast<Iface*>(iface));
}

void WindowIfaceInit(gpointer, gpointer) {}

// Registers a type on the first request for a set of interfaces and finds it in the map after
// that, since GObject type names must be unique. kComponent | kAction is 1 + 2 = 3 and gives
// "KelAccessible3". With no class_init, the new class inherits the vfuncs that ClassInit put in
// the base class.
GType TypeFor(unsigned ifaces) {
  static std::map<unsigned, GType> types;
  if (auto it = types.find(ifaces); it != types.end()) return it->second;
  GTypeInfo info{};
  info.class_size = sizeof(KelAccessibleClass);
  info.instance_size = sizeof(KelAccessible);
  const std::string name = "KelAccessible" + std::to_string(ifaces);
  GType type = g_type_register_static(BaseType(), name.c_str(), &info, GTypeFlags(0));
  auto add = [&](unsigned bit, GType ifaceType, GInterfaceInitFunc init) {
    if (!(ifaces & bit)) return;
    GInterfaceInfo ii{init, nullptr, nullptr};
    g_type_add_interface_static(type, ifaceType, &ii);
  };
  // Interfaces are added before the type is returned, so they are in place when g_object_new first
  // initialises its class.
  add(kComponent, ATK_TYPE_COMPONENT, InitIface<AtkComponentIface, InitComponent>);
  add(kAction, ATK_TYPE_ACTION, InitIface<AtkActionIface, InitAction>);
  add(kText, ATK_TYPE_TEXT, InitIface<AtkTextIface, InitText>);
  add(kEditableText, ATK_TYPE_EDITABLE_TEXT, InitIface<AtkEditableTextIface, InitEditableText>);
  add(kTable, ATK_TYPE_TABLE, InitIface<AtkTableIface, InitTable>);
  add(kTableCell, ATK_TYPE_TABLE_CELL, InitIface<AtkTableCellIface, InitTableCell>);
  add(kSelection, ATK_TYPE_SELECTION, InitIface<AtkSelectionIface, InitSelection>);
  add(kValue, ATK_TYPE_VALUE, InitIface<AtkValueIface, InitValue>);
  add(kWindow, ATK_TYPE_WINDOW, WindowIfaceInit);
  types[ifaces] = type;
  return type;
}

}  // namespace

AtkObject* NewAccessible(const Node& node, AtkRole role, unsigned ifaces) {
  auto* obj = static_cast<KelAccessible*>(g_object_new(TypeFor(ifaces), nullptr));
  // The object owns this copy, and Finalize deletes it; the caller's node may be a local variable.
  obj->node = new Node(node);
  AtkObject* atk = ATK_OBJECT(obj);
  atk->role = role;
  atk->layer = ATK_LAYER_WIDGET;
  return atk;
}

Node* NodeOf(gpointer object) {
  // The types from TypeFor derive from the base type, so one check covers them all before the
  // cast.
  if (!object || !G_TYPE_CHECK_INSTANCE_TYPE(object, BaseType())) return nullptr;
  return static_cast<KelAccessible*>(object)->node;
}

// In "aéb", which is 4 bytes long, 2 characters end at byte 3. Asking for 9 stops at the end and
// gives 4, and zero or a negative count gives 0.
std::size_t ByteOffset(const std::string& text, int chars) {
  if (chars <= 0) return 0;
  const char* p = text.c_str();
  const char* end = p + text.size();
  for (int i = 0; i < chars && p < end; ++i) p = g_utf8_next_char(p);
  return static_cast<std::size_t>((p < end ? p : end) - text.c_str());
}

int CharCount(const std::string& text, std::size_t bytes) {
  // Turns the default npos into the full length. In "aéb" the first 3 bytes count as 2 characters,
  // the reverse of ByteOffset.
  if (bytes > text.size()) bytes = text.size();
  return static_cast<int>(g_utf8_strlen(text.c_str(), static_cast<gssize>(bytes)));
}

}  // namespace kel::a11y
