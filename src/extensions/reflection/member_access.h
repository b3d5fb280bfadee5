#pragma once
// The access of a registered field or method, as the platform's type information tells it.
namespace Extensions {

enum class MemberAccess {
    Public,
    Protected,  // visible to derived types only
    Private,
    Internal,
    ProtectedInternal,
    PrivateProtected,
};

}  // namespace Extensions
