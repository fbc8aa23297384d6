#pragma once
// A non-owning reference to a callable, for numerical routines that call back
// into their caller (a transform to invert, an integrand). Unlike std::function
// it never allocates, so an inversion that is handed a capturing lambda stays
// allocation-free. The referenced callable must outlive the call it serves.

#include <memory>
#include <type_traits>
#include <utility>

namespace veld {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
  // A plain function (or a pointer to one) is held by its address.
  FunctionRef(R (*pFunction)(Args...)) noexcept  // NOLINT: implicit on purpose
      : m_pCall([](Target target, Args... args) -> R {
          return target.pFunction(std::forward<Args>(args)...);
        }) {
    m_target.pFunction = pFunction;
  }

  // Any other callable (a lambda, a functor) is held by reference.
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && !std::is_function_v<std::remove_cvref_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& f) noexcept  // NOLINT: implicit on purpose, like a function pointer
      : m_pCall([](Target target, Args... args) -> R {
          return (*static_cast<std::add_pointer_t<std::remove_reference_t<F>>>(target.pObject))(
              std::forward<Args>(args)...);
        }) {
    m_target.pObject = const_cast<void*>(static_cast<const void*>(std::addressof(f)));
  }

  R operator()(Args... args) const { return m_pCall(m_target, std::forward<Args>(args)...); }

private:
  union Target {
    void* pObject;
    R (*pFunction)(Args...);
  };
  Target m_target;
  R (*m_pCall)(Target, Args...);
};

}  // namespace veld
