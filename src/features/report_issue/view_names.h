/*
 * Gives the views, caption and edit box of one window a single spelling each, as inline constants
 * that the files including this header can share.
 */
#pragma once

// The skin objects inside "window_reportissue".

namespace vendrel {

inline constexpr char kMainIssuesView[] = "mainissues_view";
inline constexpr char kSubIssuesView[] = "subissues_view";
inline constexpr char kSubIssuesCaption[] = "txt_specific_issue";
inline constexpr char kIssueDescriptionBox[] = "reportissue_issuedesc_editbox";
inline constexpr char kIssueSendView[] = "send_view";
inline constexpr char kIssueThanksView[] = "thankyou_view";
inline constexpr char kSpamLimitView[] = "spamlimit_view";

}  // namespace vendrel
