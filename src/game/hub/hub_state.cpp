/*
 * Gives the hub game's state its constructor and destructor where the types of its parts are
 * complete, since a unique_ptr can delete only a complete type. A part added to the state needs
 * its header here.
 */
#include "game/hub/hub_state.h"

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "core/url_pack_query.h"
#include "features/flash/flash_mini_game.h"
#include "features/game_master/game_master.h"
#include "features/help/help_window.h"
#include "features/notifications/notifications.h"
#include "features/promo_banner/promo_banner.h"
#include "features/reality_check/reality_check.h"
#include "features/report_issue/report_issue.h"
#include "features/side_bar/side_bar.h"
#include "features/slot_limits/slot_limit_balances.h"
#include "features/slot_limits/slot_limits.h"
#include "features/test_page/cheat_application.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/balance/balance_text.h"
#include "game/balance/reserve_balance.h"
#include "game/deposit/dunmarrow_deposit.h"
#include "game/deposit/quick_deposit.h"
#include "game/hub/chat_bubble_trigger.h"
#include "game/hub/round_counter.h"
#include "game/hub/timeout_trigger.h"
#include "game/table/table_balance.h"
#include "host/widgets/menus/menu_manager.h"
#include "host/widgets/popup_window.h"
#include "vendrel/packet.h"

namespace vendrel {

HubState::HubState() = default;
// Parts that are still held go in reverse order of declaration: features before balances, and the
// session before the hub.
HubState::~HubState() = default;

}  // namespace vendrel
