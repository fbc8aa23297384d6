/*
 * Gives each user command one integer that menus, toolbars and handlers share;
 * CCmdTarget::OnCommand receives it and CCmdUI::nID carries it while states are updated. The
 * values lie in two blocks, 57600 to 57671 and 32773 to 33073, apart from three small combo ids.
 * Groups below follow the menus, not the numbers, so neighbouring values often belong to different
 * menus. Each value must stay unique, because the router has nothing else to tell commands apart.
 */
#pragma once
// Command ids of menus, toolbar buttons, accelerators and status indicators. The
// numbers are those the program has always used: batch printing and the status
// indicators send them, and settings and help keys refer to them.

namespace veld {

// ---- File -------------------------------------------------------------------
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_SAVE_COPY_AS = 57611;
// Only the first id has a name; file n has ID_FILE_MRU_FILE1 + n - 1, so the fourth is 57619. Keep
// 57617 to 57619 free of other commands.
inline constexpr int ID_FILE_MRU_FILE1 = 57616;  // the four recent files: 57616..57619
inline constexpr int ID_APP_EXIT = 57665;
// From here the File group goes on in the lower block, so no single range covers it.
inline constexpr int ID_FILE_PAGE_SETUP = 32834;
inline constexpr int ID_FILE_EXPORT = 32864;
inline constexpr int ID_FILE_BATCH_PRINT = 32991;

// ---- Edit -------------------------------------------------------------------
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_EDIT_AQUIFER_DATA = 32773;
inline constexpr int ID_EDIT_UNITS = 32776;
inline constexpr int ID_EDIT_TEST_TYPE = 32869;
inline constexpr int ID_EDIT_ANNOTATIONS = 32910;
inline constexpr int ID_EDIT_WELLS = 32979;

// ---- View -------------------------------------------------------------------
inline constexpr int ID_VIEW_LINEAR_AXES = 32786;
inline constexpr int ID_VIEW_SEMILOG_AXES = 32787;  // no menu item
inline constexpr int ID_VIEW_LOG_AXES = 32788;
// The axis commands are not one run: a test from 32786 to 32933 would also catch
// ID_VIEW_DISPLACEMENT_TIME at 32817 and many others. Compare them one by one.
inline constexpr int ID_VIEW_LOG_LINEAR_AXES = 32932;
inline constexpr int ID_VIEW_LINEAR_LOG_AXES = 32933;
inline constexpr int ID_VIEW_REFRESH = 32838;
inline constexpr int ID_VIEW_ZOOM = 32854;
inline constexpr int ID_VIEW_OPTIONS = 32862;
inline constexpr int ID_VIEW_FORMAT = 32919;
inline constexpr int ID_VIEW_CONTOUR = 32920;
inline constexpr int ID_VIEW_SHOW_DERIVATIVE = 33070;
inline constexpr int ID_VIEW_AUTO_REFRESH = 33041;  // no menu item
inline constexpr int ID_VIEW_TYPE_CURVES = 33043;   // Ctrl+T
inline constexpr int ID_VIEW_TRACKING = 33044;      // Ctrl+K
inline constexpr int ID_VIEW_ESCAPE = 32926;
// The seventeen view modes.
inline constexpr int ID_VIEW_DISPLACEMENT_TIME = 32817;
// The modes are listed out of numerical order and with gaps, 32847 standing between 32817 and
// 32819. A mode index therefore cannot be had by subtracting a first id; it takes an explicit
// mapping.
inline constexpr int ID_VIEW_COMPOSITE = 32847;
inline constexpr int ID_VIEW_RESIDUAL_TIME = 32819;
inline constexpr int ID_VIEW_RESIDUAL_SIMULATED = 32820;
inline constexpr int ID_VIEW_NORMAL_PROBABILITY = 32821;
inline constexpr int ID_VIEW_DISCHARGE_TIME = 32870;
inline constexpr int ID_VIEW_DERIVATIVE_TIME = 32871;
// These four flow ids are consecutive, 32898 to 32901, but the modes before and after them are not
// part of the run.
inline constexpr int ID_VIEW_LINEAR_FLOW = 32898;
inline constexpr int ID_VIEW_BILINEAR_FLOW = 32899;
inline constexpr int ID_VIEW_RADIAL_FLOW = 32900;
inline constexpr int ID_VIEW_SPHERICAL_FLOW = 32901;
inline constexpr int ID_VIEW_RESIDUAL_DRAWDOWN = 32953;
inline constexpr int ID_VIEW_AGARWAL = 32966;
inline constexpr int ID_VIEW_DISTANCE_DRAWDOWN = 32994;
inline constexpr int ID_VIEW_DIAGNOSTICS = 32845;
inline constexpr int ID_VIEW_REPORT = 32833;
inline constexpr int ID_VIEW_ERROR_LOG = 32857;

// ---- Match ------------------------------------------------------------------
inline constexpr int ID_MATCH_AUTOMATIC = 32809;
inline constexpr int ID_MATCH_VISUAL = 32810;
// This id and the next, 32839 and 32840, directly follow ID_VIEW_REFRESH at 32838, an example of
// neighbours from different menus.
inline constexpr int ID_MATCH_EARLY_DATA = 32839;
inline constexpr int ID_MATCH_LATE_DATA = 32840;
inline constexpr int ID_MATCH_SOLUTION = 32909;
inline constexpr int ID_MATCH_ACTIVE_CURVES = 32914;
inline constexpr int ID_MATCH_TOOLBOX = 32922;
inline constexpr int ID_MATCH_CHECK_SLOPE = 32992;
inline constexpr int ID_MATCH_FORWARD_SOLUTION = 33040;
inline constexpr int ID_MATCH_DOWNHILL_SIMPLEX = 33051;
inline constexpr int ID_MATCH_PAPADOPULOS = 33071;  // no menu item; Ctrl+Alt+Shift+P

// ---- Tools ------------------------------------------------------------------
inline constexpr int ID_TOOLS_TWODAN = 32915;
// The gaps around these ids are partly taken: 32914 is a Match command and 32919 a View command.
// Search the whole list before giving out a number.
inline constexpr int ID_TOOLS_WINSITU = 32917;
inline constexpr int ID_TOOLS_MODELCAD = 32918;
inline constexpr int ID_TOOLS_SAFE_YIELD = 32924;
inline constexpr int ID_TOOLS_CUSTOMIZE = 32957;
inline constexpr int ID_TOOLS_MOUND_CIRCULAR = 32995;
inline constexpr int ID_TOOLS_MOUND_RECTANGULAR = 32996;
inline constexpr int ID_TOOLS_ORIFICE_WEIR = 33050;
inline constexpr int ID_TOOLS_SC_TO_T = 33068;
inline constexpr int ID_TOOLS_CALCULATE_SC = 33073;

// ---- Window -----------------------------------------------------------------
inline constexpr int ID_WINDOW_NEW = 57648;
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
// Numerically this comes second in the group, between ID_WINDOW_NEW and ID_WINDOW_CASCADE.
inline constexpr int ID_WINDOW_ARRANGE = 57649;

// ---- Help -------------------------------------------------------------------
inline constexpr int ID_APP_ABOUT = 57664;
// ID_APP_EXIT is 57665, between ID_APP_ABOUT and this id, so a range test over the Help commands
// would also catch the exit command.
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_HELP_USING = 57668;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_DEFAULT_HELP = 57671;
inline constexpr int ID_HELP_TIP_OF_THE_DAY = 32886;
inline constexpr int ID_HELP_QUICK_TIPS = 32936;
inline constexpr int ID_HELP_CHECK_UPDATES = 32989;
inline constexpr int ID_HELP_EXAMPLES = 33046;
inline constexpr int ID_HELP_PUMPING_EXAMPLE = 32884;  // no menu item
inline constexpr int ID_HELP_SLUG_EXAMPLE = 32885;     // no menu item
inline constexpr int ID_HELP_MORE_EXAMPLES = 32882;    // no menu item
// The first four web ids run from 32892 to 32895; the remaining three are scattered up to 32955.
inline constexpr int ID_WEB_PRODUCT_INFO = 32892;
inline constexpr int ID_WEB_SUPPORT = 32893;
inline constexpr int ID_WEB_QUILLMARSH = 32894;
inline constexpr int ID_WEB_FORUM = 32895;
inline constexpr int ID_WEB_USERS_GROUP = 32929;
inline constexpr int ID_WEB_EXAMPLES = 32937;
inline constexpr int ID_WEB_UPGRADES = 32955;

// ---- Status indicators and toolbar combos -----------------------------------
inline constexpr int ID_INDICATOR_SOLUTION = 32962;
// Indicators share the number space of the commands because they are updated through the same
// CCmdUI, whose SetText supplies a new text.
inline constexpr int ID_INDICATOR_TEST_TYPE = 32961;
inline constexpr int ID_INDICATOR_CHECK_ERRORS = 32963;
// The combo ids lie far below both command blocks, so they cannot be mistaken for a menu command
// when passed as a plain int.
inline constexpr int IDC_PLOT_TYPE_COMBO = 18;
inline constexpr int IDC_FAMILY_COMBO = 42;
inline constexpr int IDC_VALUE_COMBO = 43;

}  // namespace veld
