// The page's own messages in the game's languages, picked by the browser's language as the game
// picks its first language (the part before "-", "_", "." or "@"); English otherwise.
(function () {
  'use strict';
  var texts = {
    en: {
      webassembly: 'Farm Tower needs WebAssembly, which this browser does not offer. Please use a current browser.',
      storage: 'This browser refuses storage here (private mode?): you can play, but progress is not saved.',
      storageFailed: 'This browser refuses storage here (private mode or full?): you can play, but progress is not saved.',
      loading: 'Loading Farm Tower...',
      loadFailed: 'Farm Tower could not load {0}.',
      display: 'The game could not start its display.',
      stopped: 'Farm Tower stopped: {0}',
      exportCode: 'Your save code. Keep it, or paste it into Farm Tower on another device:',
      select: 'Select',
      importCode: 'Paste a save code here, tap Keep, then Import in the settings again:',
      keep: 'Keep',
      close: 'Close'
    },
    zh: {
      webassembly: '农场大楼需要 WebAssembly，但此浏览器不支持。请使用最新版本的浏览器。',
      storage: '此浏览器在这里拒绝存储数据（无痕模式？）：你可以继续玩，但进度不会保存。',
      storageFailed: '此浏览器在这里拒绝存储数据（无痕模式或空间已满？）：你可以继续玩，但进度不会保存。',
      loading: '农场大楼加载中…',
      loadFailed: '农场大楼无法加载 {0}。',
      display: '游戏无法启动画面。',
      stopped: '农场大楼已停止：{0}',
      exportCode: '这是你的存档代码。请妥善保管，或在另一台设备上把它粘贴到农场大楼中：',
      select: '全选',
      importCode: '请在这里粘贴存档代码，点击“保留”，然后在设置中再次点击“导入存档”：',
      keep: '保留',
      close: '关闭'
    },
    es: {
      webassembly: 'Farm Tower necesita WebAssembly, que este navegador no ofrece. Usa un navegador actualizado.',
      storage: 'Este navegador no permite guardar datos aquí (¿modo privado?): puedes jugar, pero el progreso no se guarda.',
      storageFailed: 'Este navegador no permite guardar datos aquí (¿modo privado o almacenamiento lleno?): puedes jugar, pero el progreso no se guarda.',
      loading: 'Cargando Farm Tower...',
      loadFailed: 'Farm Tower no pudo cargar {0}.',
      display: 'El juego no pudo iniciar su pantalla.',
      stopped: 'Farm Tower se detuvo: {0}',
      exportCode: 'Tu código de partida. Guárdalo o pégalo en Farm Tower en otro dispositivo:',
      select: 'Seleccionar',
      importCode: 'Pega aquí un código de partida, toca Conservar y luego otra vez Importar en los ajustes:',
      keep: 'Conservar',
      close: 'Cerrar'
    },
    pt: {
      webassembly: 'Farm Tower precisa de WebAssembly, que este navegador não oferece. Use um navegador atualizado.',
      storage: 'Este navegador recusa o armazenamento aqui (modo privado?): você pode jogar, mas o progresso não é salvo.',
      storageFailed: 'Este navegador recusa o armazenamento aqui (modo privado ou espaço cheio?): você pode jogar, mas o progresso não é salvo.',
      loading: 'Carregando Farm Tower...',
      loadFailed: 'Farm Tower não conseguiu carregar {0}.',
      display: 'O jogo não conseguiu iniciar a tela.',
      stopped: 'Farm Tower parou: {0}',
      exportCode: 'Seu código de salvamento. Guarde-o ou cole-o no Farm Tower em outro dispositivo:',
      select: 'Selecionar',
      importCode: 'Cole um código de salvamento aqui, toque em Manter e depois de novo em Importar nas configurações:',
      keep: 'Manter',
      close: 'Fechar'
    },
    de: {
      webassembly: 'Farm Tower braucht WebAssembly, das dieser Browser nicht bietet. Bitte nutze einen aktuellen Browser.',
      storage: 'Dieser Browser verweigert hier das Speichern (privater Modus?): Du kannst spielen, aber dein Fortschritt wird nicht gespeichert.',
      storageFailed: 'Dieser Browser verweigert hier das Speichern (privater Modus oder Speicher voll?): Du kannst spielen, aber dein Fortschritt wird nicht gespeichert.',
      loading: 'Farm Tower wird geladen...',
      loadFailed: 'Farm Tower konnte {0} nicht laden.',
      display: 'Das Spiel konnte seine Anzeige nicht starten.',
      stopped: 'Farm Tower wurde angehalten: {0}',
      exportCode: 'Dein Spielstand-Code. Bewahre ihn auf oder füge ihn auf einem anderen Gerät in Farm Tower ein:',
      select: 'Auswählen',
      importCode: 'Füge hier einen Spielstand-Code ein, tippe auf Behalten und dann in den Einstellungen noch einmal auf Importieren:',
      keep: 'Behalten',
      close: 'Schließen'
    },
    fr: {
      webassembly: 'Farm Tower a besoin de WebAssembly, que ce navigateur ne propose pas. Utilisez un navigateur à jour.',
      storage: "Ce navigateur refuse ici l'enregistrement des données (navigation privée ?) : vous pouvez jouer, mais la progression n'est pas sauvegardée.",
      storageFailed: "Ce navigateur refuse ici l'enregistrement des données (navigation privée ou espace plein ?) : vous pouvez jouer, mais la progression n'est pas sauvegardée.",
      loading: 'Chargement de Farm Tower...',
      loadFailed: "Farm Tower n'a pas pu charger {0}.",
      display: "Le jeu n'a pas pu démarrer son affichage.",
      stopped: "Farm Tower s'est arrêté : {0}",
      exportCode: 'Votre code de sauvegarde. Gardez-le, ou collez-le dans Farm Tower sur un autre appareil :',
      select: 'Sélectionner',
      importCode: 'Collez un code de sauvegarde ici, touchez Garder, puis de nouveau Importer dans les réglages :',
      keep: 'Garder',
      close: 'Fermer'
    },
    ja: {
      webassembly: 'ファームタワーには WebAssembly が必要ですが、このブラウザは対応していません。最新のブラウザをご利用ください。',
      storage: 'このブラウザではここにデータを保存できません（プライベートモード？）。プレイはできますが、進行状況は保存されません。',
      storageFailed: 'このブラウザではここにデータを保存できません（プライベートモード、または容量不足？）。プレイはできますが、進行状況は保存されません。',
      loading: 'ファームタワーを読み込み中…',
      loadFailed: 'ファームタワーは {0} を読み込めませんでした。',
      display: 'ゲームの画面を開始できませんでした。',
      stopped: 'ファームタワーが停止しました：{0}',
      exportCode: 'あなたのセーブコードです。保管しておくか、別の端末のファームタワーに貼り付けてください：',
      select: '選択',
      importCode: 'ここにセーブコードを貼り付けて「保持」をタップし、設定の「読み込む」をもう一度タップしてください：',
      keep: '保持',
      close: '閉じる'
    }
  };
  var language = String(navigator.language || '').split(/[-_.@]/)[0].toLowerCase();
  var chosen = texts[language] ? language : 'en';
  // The text under `key`, with `arg` for its "{0}".
  window.FarmTowerText = function (key, arg) {
    var text = texts[chosen][key] || texts.en[key] || key;
    return arg === undefined ? text : text.replace('{0}', arg);
  };
  window.FarmTowerText.language = chosen;
})();
