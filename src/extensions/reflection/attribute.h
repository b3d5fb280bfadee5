#pragma once
// The bases of annotation records. The platform attaches annotations to declarations through its
// run-time type information; here the registries (engine::EnumRegistry for enumeration members,
// TypeRegistry for fields and methods) hold them beside the declarations they mark.
//
// Each record states where it may stand (kValidOn), whether it may stand more than once on one
// declaration (kAllowMultiple) and whether an overriding declaration inherits it (kInherited).
namespace Extensions {

enum class AttributeTargets : unsigned {
    Field = 1u << 0,
    Method = 1u << 1,
    All = ~0u,
};

// The plain annotation base.
class Attribute {
  public:
    virtual ~Attribute() = default;

  protected:
    Attribute() = default;
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;
};

// The base of the annotations that the editor's field drawers read.
class PropertyAttribute : public Attribute {
  protected:
    PropertyAttribute() = default;
};

}  // namespace Extensions
