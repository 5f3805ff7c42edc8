/*
 * Models what the platform shows to a player and what the client answers. Content arrives as plain
 * messages, dialogs or login messages, either pushed to a subscriber or fetched together with
 * GetWaitingMessagesRequest. A dialog notification wraps a DialogData, whose derived class decides
 * the layout and the possible answers. The dialog id then links the notification to the later
 * submit, failure and closed messages, so whoever shows a dialog must keep it.
 */
#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/bonus.h"
#include "comm/openapi/messages/common.h"

/// Dialogs and messages that the platform pushes to the player.
namespace vendrel::openapi::inline com_qm_casino_platform_playermessage {

OPENAPI_NAMESPACE("com.qm.casino.platform.playermessage.");

/// The base of what a button of an image dialog does.
OPENAPI_MESSAGE(DialogButtonAction, CMessage);

// The action is declared as the empty base class; what the button does, and with which arguments,
// is known only from the derived class.
OPENAPI_MESSAGE(DialogButton, CMessage,
                (std::string, ButtonType, "buttonType"),
                (std::string, ButtonInput, "buttonInput"),
                (std::string, ButtonText, "buttonText"),
                (DialogButtonAction, Action, "action"));

OPENAPI_MESSAGE(DialogButtonActionOpenVendrel, DialogButtonAction,
                (std::string, Page, "page"));

// A game code that the client cannot open has its place in unsupportedGameCodes of
// PlayerDialogSubmitFailureRequest, as an unsupported page has in unsupportedVendrelPages.
OPENAPI_MESSAGE(DialogButtonActionOpenGame, DialogButtonAction,
                (std::string, GameCode, "gameCode"));

OPENAPI_MESSAGE(DialogButtonActionOpenUrl, DialogButtonAction,
                (std::string, Url, "url"),
                (int, Height, "height"),
                (int, Width, "width"),
                (bool, Toolbar, "toolbar"),
                (bool, Menubar, "menubar"),
                (bool, Scrollbars, "scrollbars"),
                (bool, Resizable, "resizable"));

/// The base of the kinds of dialog.
OPENAPI_MESSAGE(DialogData, CMessage);

// Here the field and its type share the name BonusData; the type comes from the bonus messages.
OPENAPI_MESSAGE(BonusDialog, DialogData,
                (bool, Declinable, "declinable"),
                (BonusData, BonusData, "bonusData"));

/// Has one answer button for each input.
OPENAPI_MESSAGE(ConfirmationDialog, DialogData,
                (StringList, Inputs, "inputs"),
                (bool, Closable, "closable"));

// An image that cannot be loaded is reported with imageNotAccessible in
// PlayerDialogSubmitFailureRequest.
OPENAPI_MESSAGE(CustomImageAndButtonsDialogData, DialogData,
                (std::string, ImageUrl, "imageUrl"),
                (MessageList<DialogButton>, Buttons, "buttons"));

/// The parameters fill the tags of the notification's message.
OPENAPI_MESSAGE(PlayerMessageDialog, DialogData,
                (std::string, DisplayType, "displayType"),
                (MessageList<KeyValue>, Parameters, "parameters"),
                (std::string, Source, "source"));

OPENAPI_MESSAGE(GetWaitingMessagesRequest, CMessage,
                (StringList, MessageTypes, "messageTypes"));

// Carries its display type, source and parameters itself, whereas PlayerDialogNotification leaves
// them to a PlayerMessageDialog inside it.
OPENAPI_MESSAGE(PlayerMessageNotification, CMessage,
                (std::string, Message, "message"),
                (std::string, DisplayType, "displayType"),
                (std::string, MessageId, "messageId"),
                (std::string, Source, "source"),
                (MessageList<KeyValue>, Parameters, "parameters"));

/// One dialog to show; the class of its dialog data tells the kind.
OPENAPI_MESSAGE(PlayerDialogNotification, CMessage,
                (std::string, Message, "message"),
                (std::string, MessageId, "messageId"),
                (std::string, DialogId, "dialogId"),
                (DialogData, DialogData, "dialogData"));

// Unlike the other two kinds of waiting content, it has an event type and a lifetime.
OPENAPI_MESSAGE(PlayerLoginMessageData, CMessage,
                (std::string, EventType, "eventType"),
                (TimeInterval, Lifetime, "lifetime"),
                (std::string, Message, "message"),
                (std::string, MessageId, "messageId"));

// Stands apart from its request because its lists need the three classes above to be declared
// first. Each kind has its own list, so the order between a message and a dialog is not kept.
OPENAPI_MESSAGE(GetWaitingMessagesResponse, CMessage,
                (MessageList<PlayerMessageNotification>, Messages, "messages"),
                (MessageList<PlayerDialogNotification>, Dialogs, "dialogs"),
                (MessageList<PlayerLoginMessageData>, LoginMessages, "loginMessages"));

// Gives only the id, so the receiver needs its own record of which open dialog that is.
OPENAPI_MESSAGE(PlayerDialogClosedNotification, CMessage,
                (std::string, DialogId, "dialogId"));

OPENAPI_MESSAGE(PlayerDialogSubmitFailureRequest, CMessage,
                (std::string, DialogId, "dialogId"),
                (StringList, UnsupportedGameCodes, "unsupportedGameCodes"),
                (StringList, UnsupportedVendrelPages, "unsupportedVendrelPages"),
                (bool, ImageNotAccessible, "imageNotAccessible"));

// Returns a single input, even for a ConfirmationDialog that offered several.
OPENAPI_MESSAGE(PlayerDialogSubmitRequest, CMessage,
                (std::string, DialogId, "dialogId"),
                (std::string, Input, "input"));

OPENAPI_MESSAGE(PlayerDialogSubscribeRequest, CMessage,
                (std::string, WindowId, "windowId"));

// Has no windowId, unlike the request that subscribes.
OPENAPI_MESSAGE(PlayerDialogUnsubscribeRequest, CMessage);

// Covers plain messages only; dialogs need PlayerDialogSubscribeRequest as well.
OPENAPI_MESSAGE(PlayerMessageSubscribeRequest, CMessage,
                (std::string, WindowId, "windowId"));

OPENAPI_MESSAGE(PlayerMessageUnsubscribeRequest, CMessage);

}  // namespace vendrel::openapi::inline com_qm_casino_platform_playermessage
