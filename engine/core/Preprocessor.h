#pragma once

// VH_FOR_EACH(m, a, b, c) expands to m(a) m(b) m(c); VH_FOR_EACH_COMMA puts commas between the
// expansions. Both take up to 342 arguments: the loop is driven by nested rescans, the portable
// C++20 form of a preprocessor loop; another EXPAND level would quadruple the limit and the cost.
#define VH_PP_PARENS ()
#define VH_PP_EXPAND(...) VH_PP_EXPAND4(VH_PP_EXPAND4(VH_PP_EXPAND4(VH_PP_EXPAND4(__VA_ARGS__))))
#define VH_PP_EXPAND4(...) VH_PP_EXPAND3(VH_PP_EXPAND3(VH_PP_EXPAND3(VH_PP_EXPAND3(__VA_ARGS__))))
#define VH_PP_EXPAND3(...) VH_PP_EXPAND2(VH_PP_EXPAND2(VH_PP_EXPAND2(VH_PP_EXPAND2(__VA_ARGS__))))
#define VH_PP_EXPAND2(...) VH_PP_EXPAND1(VH_PP_EXPAND1(VH_PP_EXPAND1(VH_PP_EXPAND1(__VA_ARGS__))))
#define VH_PP_EXPAND1(...) __VA_ARGS__

#define VH_FOR_EACH(macro, ...) __VA_OPT__(VH_PP_EXPAND(VH_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define VH_PP_FOR_EACH_STEP(macro, first, ...)                                                               \
    macro(first) __VA_OPT__(VH_PP_FOR_EACH_AGAIN VH_PP_PARENS(macro, __VA_ARGS__))
#define VH_PP_FOR_EACH_AGAIN() VH_PP_FOR_EACH_STEP

#define VH_FOR_EACH_COMMA(macro, ...) __VA_OPT__(VH_PP_EXPAND(VH_PP_FOR_EACH_COMMA_STEP(macro, __VA_ARGS__)))
#define VH_PP_FOR_EACH_COMMA_STEP(macro, first, ...)                                                         \
    macro(first) __VA_OPT__(, VH_PP_FOR_EACH_COMMA_AGAIN VH_PP_PARENS(macro, __VA_ARGS__))
#define VH_PP_FOR_EACH_COMMA_AGAIN() VH_PP_FOR_EACH_COMMA_STEP
