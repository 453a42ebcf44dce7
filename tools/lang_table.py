#!/usr/bin/env python3
"""Writes assets/refdata/language.txt, the language table: one row per text the player sees.

Columns: Key (the English text, also the lookup key), CN (Simplified Chinese), ES (Spanish),
PT (Brazilian Portuguese), DE (German), FR (French), JA (Japanese). "{0}" places stay as in the
English text; a line break is written as backslash and "n". Edit the rows here and run the script;
then tools/cjk_font.py makes the font subset for the Chinese and Japanese texts again.

Each row below is "Key | CN | ES | PT | DE | FR | JA". Labels stay short: buttons and titles are
read at a glance on a phone.
"""
import os

import assets_out

OUT = os.path.join(assets_out.folder("refdata"), "language.txt")
COLUMNS = ["Key", "CN", "ES", "PT", "DE", "FR", "JA"]

ROWS = r"""
# --- buttons and titles of the windows
OK | 确定 | OK | OK | OK | OK | OK
GO | 前往 | IR | IR | LOS | GO | GO
Cancel | 取消 | Cancelar | Cancelar | Abbrechen | Annuler | キャンセル
Claim | 领取 | Reclamar | Resgatar | Abholen | Récupérer | 受け取る
Collect | 收取 | Recoger | Coletar | Einsammeln | Récolter | 回収
Collect x2 | 收取 x2 | Recoger x2 | Coletar x2 | Einsammeln x2 | Récolter x2 | 回収 x2
Collect x3 | 收取 x3 | Recoger x3 | Coletar x3 | Einsammeln x3 | Récolter x3 | 回収 x3
Enter | 进入 | Entrar | Entrar | Betreten | Entrer | 入る
Later | 以后再说 | Más tarde | Depois | Später | Plus tard | あとで
Rate | 评分 | Valorar | Avaliar | Bewerten | Noter | 評価する
RATE US | 给我们评分 | VALÓRANOS | AVALIE-NOS | BEWERTE UNS | NOTEZ-NOUS | 評価してね
Replace | 替换 | Reemplazar | Substituir | Ersetzen | Remplacer | 置き換える
Reset | 重置 | Reiniciar | Reiniciar | Zurücksetzen | Réinitialiser | リセット
Sell | 出售 | Vender | Vender | Verkaufen | Vendre | 売る
Skip | 跳过 | Saltar | Pular | Überspringen | Passer | スキップ
Start | 开始 | Empezar | Começar | Start | Démarrer | スタート
Spin | 转动 | Girar | Girar | Drehen | Tourner | 回す
SPIN | 转动 | GIRAR | GIRAR | DREHEN | TOURNER | 回す
Level up | 升级 | Subir nivel | Subir nível | Aufwerten | Améliorer | レベルアップ
Build floor | 建造楼层 | Construir piso | Construir andar | Etage bauen | Construire | フロアを建設
New floor | 新楼层 | Nuevo piso | Novo andar | Neue Etage | Nouvel étage | 新しいフロア
New World | 新世界 | Nuevo mundo | Novo mundo | Neue Welt | Nouveau monde | 新しいワールド
Prestige | 转生 | Prestigio | Prestígio | Prestige | Prestige | 転生
Research | 研究 | Investigación | Pesquisa | Forschung | Recherche | 研究
Settings | 设置 | Ajustes | Configurações | Einstellungen | Réglages | 設定
Statistics | 统计 | Estadísticas | Estatísticas | Statistik | Statistiques | 統計
Shop | 商店 | Tienda | Loja | Shop | Boutique | ショップ
SHOP | 商店 | TIENDA | LOJA | SHOP | BOUTIQUE | ショップ
Managers | 经理 | Gerentes | Gerentes | Manager | Gérants | マネージャー
MANAGERS | 经理 | GERENTES | GERENTES | MANAGER | GÉRANTS | マネージャー
Missions | 任务 | Misiones | Missões | Aufträge | Missions | ミッション
MISSIONS | 任务 | MISIONES | MISSÕES | AUFTRÄGE | MISSIONS | ミッション
ACHIEVEMENTS | 成就 | LOGROS | CONQUISTAS | ERFOLGE | SUCCÈS | 実績
Awards | 成就 | Logros | Conquistas | Erfolge | Succès | 実績
BOOSTS | 加速 | POTENCIADORES | TURBINAS | BOOSTS | BOOSTS | ブースト
Boost | 加速 | Potenciador | Turbo | Boost | Boost | ブースト
TIME WARP | 时间跳跃 | SALTO TEMPORAL | SALTO NO TEMPO | ZEITSPRUNG | BOND TEMPOREL | タイムワープ
TIP | 提示 | CONSEJO | DICA | TIPP | ASTUCE | ヒント
Epic | 史诗 | Épico | Épico | Episch | Épique | エピック
LUCKY WHEEL | 幸运转盘 | RUEDA DE LA SUERTE | ROLETA DA SORTE | GLÜCKSRAD | ROUE DE LA FORTUNE | ラッキールーレット
RANDOM GIFT | 随机礼物 | REGALO SORPRESA | PRESENTE SURPRESA | ÜBERRASCHUNG | CADEAU SURPRISE | ランダムギフト
TREASURE CHEST! | 宝箱！ | ¡COFRE DEL TESORO! | BAÚ DO TESOURO! | SCHATZTRUHE! | COFFRE AU TRÉSOR ! | 宝箱！
Congratulations! | 恭喜！ | ¡Felicidades! | Parabéns! | Glückwunsch! | Félicitations ! | おめでとう！
Welcome Back! | 欢迎回来！ | ¡Bienvenido! | Bem-vindo de volta! | Willkommen zurück! | Bon retour ! | おかえりなさい！
Achievement claimed! | 成就已领取！ | ¡Logro reclamado! | Conquista resgatada! | Erfolg abgeholt! | Succès récupéré ! | 実績を受け取りました！
Farm Tower | 农场大楼 | Farm Tower | Farm Tower | Farm Tower | Farm Tower | ファームタワー
Free | 免费 | Gratis | Grátis | Gratis | Gratuit | 無料
Free Cash | 免费现金 | Dinero gratis | Dinheiro grátis | Gratis-Geld | Argent gratuit | 無料キャッシュ
Auto Collect | 自动收取 | Recogida auto | Coleta automática | Auto-Sammeln | Récolte auto | 自動回収
Max | 满级 | Máx. | Máx. | Max. | Max | MAX
MAX | 满级 | MÁX. | MÁX. | MAX. | MAX | MAX
Not hired yet | 尚未雇用 | Sin contratar | Não contratado | Noch nicht eingestellt | Pas encore engagé | 未雇用
Hire a manager | 雇用经理 | Contratar gerente | Contratar gerente | Manager einstellen | Engager un gérant | マネージャーを雇う
A random manager joins the farm | 一位随机经理加入农场 | Un gerente al azar se une a la granja | Um gerente aleatório entra na fazenda | Ein zufälliger Manager kommt auf den Hof | Un gérant au hasard rejoint la ferme | ランダムなマネージャーが農場に加わる
Watch a video to spin the wheel! | 观看视频即可转动转盘！ | ¡Mira un vídeo para girar la rueda! | Assista a um vídeo para girar a roleta! | Sieh ein Video, um das Rad zu drehen! | Regardez une vidéo pour tourner la roue ! | 動画を見てルーレットを回そう！
Enjoying Farm Tower? A rating helps the farm grow! | 喜欢农场大楼吗？给个评分，帮农场成长吧！ | ¿Te gusta Farm Tower? ¡Una valoración ayuda a que la granja crezca! | Curtindo o Farm Tower? Uma avaliação ajuda a fazenda a crescer! | Gefällt dir Farm Tower? Eine Bewertung lässt den Hof wachsen! | Vous aimez Farm Tower ? Une note aide la ferme à grandir ! | ファームタワーは楽しい？評価で農場を応援してね！
The floor starts again at level 1 and earns more for good. | 该楼层将从1级重新开始，但收益永久提升。 | El piso vuelve al nivel 1 y gana más para siempre. | O andar volta ao nível 1 e passa a render mais para sempre. | Die Etage beginnt wieder bei Stufe 1 und verdient dauerhaft mehr. | L'étage repart au niveau 1 et rapporte plus pour de bon. | フロアはレベル1に戻りますが、収益がずっと増えます。
Your farm kept working while you were away. It earned: | 你不在时，农场一直在工作。共赚取： | Tu granja siguió trabajando mientras no estabas. Ganó: | Sua fazenda continuou trabalhando enquanto você estava fora. Ela ganhou: | Dein Hof hat weitergearbeitet, während du weg warst. Verdient: | Votre ferme a travaillé pendant votre absence. Elle a gagné : | 留守中も農場は働いていました。稼いだ金額：
Great, we got a treasure chest. You can get a lot of money by selling it! | 太好了，我们得到一个宝箱。卖掉它可以赚一大笔钱！ | ¡Genial, tenemos un cofre del tesoro! ¡Véndelo y ganarás mucho dinero! | Oba, ganhamos um baú do tesouro! Venda e ganhe muito dinheiro! | Super, eine Schatztruhe! Verkauf sie für jede Menge Geld! | Super, un coffre au trésor ! Vendez-le pour gagner gros ! | やった、宝箱だ！売ればたくさんのお金になるよ！
SPEED UP YOUR STREET FOR {0} MIN! | 生产加速{0}分钟！ | ¡ACELERA TU GRANJA {0} MIN! | ACELERE SUA FAZENDA POR {0} MIN! | {0} MIN LANG SCHNELLER! | ACCÉLÉREZ {0} MIN ! | {0}分間スピードアップ！
AUTO COLLECT IN ALL WORLD FOR {0} MIN! | 全世界自动收取{0}分钟！ | ¡RECOGIDA AUTO EN TODO EL MUNDO {0} MIN! | COLETA AUTOMÁTICA NO MUNDO TODO POR {0} MIN! | {0} MIN AUTO-SAMMELN IN DER GANZEN WELT! | RÉCOLTE AUTO PARTOUT {0} MIN ! | {0}分間ワールド全体で自動回収！
COMPLETE {0} FACTORIES\nTO ENTER\n{1}! | 完成{0}座工厂\n即可进入\n{1}！ | ¡COMPLETA {0} FÁBRICAS\nPARA ENTRAR EN\n{1}! | CONCLUA {0} FÁBRICAS\nPARA ENTRAR EM\n{1}! | SCHLIESSE {0} FABRIKEN AB,\nUM DIE WELT\n{1} ZU BETRETEN! | TERMINEZ {0} USINES\nPOUR ENTRER DANS\n{1} ! | 工場を{0}つ完成させて\n{1}へ\n進もう！
NEXT WORLD | 下一个世界 | SIGUIENTE MUNDO | PRÓXIMO MUNDO | NÄCHSTE WELT | MONDE SUIVANT | 次のワールド
# --- settings
Sound | 音效 | Sonido | Som | Ton | Son | 効果音
Music | 音乐 | Música | Música | Musik | Musique | 音楽
Vibration | 振动 | Vibración | Vibração | Vibration | Vibration | 振動
Language | 语言 | Idioma | Idioma | Sprache | Langue | 言語
Tap to change | 点击切换 | Toca para cambiar | Toque para mudar | Tippen zum Ändern | Touchez pour changer | タップで切り替え
Clicks and coins | 点击与金币声 | Clics y monedas | Cliques e moedas | Klicks und Münzen | Clics et pièces | クリック音とコイン
The farm's tune | 农场的旋律 | La melodía de la granja | A música da fazenda | Die Hofmelodie | L'air de la ferme | 農場のメロディー
A pulse on upgrades | 升级时振动 | Vibra al mejorar | Vibra ao melhorar | Puls beim Aufwerten | Vibre à l'amélioration | 強化時に振動
On | 开 | Sí | Sim | An | Oui | オン
Off | 关 | No | Não | Aus | Non | オフ
Version | 版本 | Versión | Versão | Version | Version | バージョン
Version {0} | 版本 {0} | Versión {0} | Versão {0} | Version {0} | Version {0} | バージョン {0}
Export save | 导出存档 | Exportar | Exportar | Exportieren | Exporter | 書き出す
Import save | 导入存档 | Importar | Importar | Importieren | Importer | 読み込む
Play time: {0} | 游戏时间：{0} | Tiempo de juego: {0} | Tempo de jogo: {0} | Spielzeit: {0} | Temps de jeu : {0} | プレイ時間：{0}
Time away paid: {0} | 离线收益时长：{0} | Ausencia pagada: {0} | Ausência paga: {0} | Bezahlte Abwesenheit: {0} | Absence payée : {0} | 放置報酬の時間：{0}
Cash earned: {0} | 累计赚取现金：{0} | Dinero ganado: {0} | Dinheiro ganho: {0} | Verdientes Geld: {0} | Argent gagné : {0} | 稼いだキャッシュ：{0}
Floors opened: {0} | 已开启楼层：{0} | Pisos abiertos: {0} | Andares abertos: {0} | Geöffnete Etagen: {0} | Étages ouverts : {0} | 開放したフロア：{0}
Prestiges: {0} | 转生次数：{0} | Prestigios: {0} | Prestígios: {0} | Prestiges: {0} | Prestiges : {0} | 転生回数：{0}
Worlds entered: {0} | 已进入世界：{0} | Mundos visitados: {0} | Mundos visitados: {0} | Betretene Welten: {0} | Mondes visités : {0} | 訪れたワールド：{0}
Ads watched: {0} | 已观看广告：{0} | Anuncios vistos: {0} | Anúncios assistidos: {0} | Gesehene Werbung: {0} | Pubs regardées : {0} | 視聴した広告：{0}
{0} min | {0}分钟 | {0} min | {0} min | {0} Min. | {0} min | {0}分
{0} h {1} min | {0}小时{1}分钟 | {0} h {1} min | {0} h {1} min | {0} Std. {1} Min. | {0} h {1} min | {0}時間{1}分
{0}... ({1} characters) | {0}…（{1}个字符） | {0}... ({1} caracteres) | {0}... ({1} caracteres) | {0}... ({1} Zeichen) | {0}... ({1} caractères) | {0}…（{1}文字）
also in {0} | 也已保存到 {0} | también en {0} | também em {0} | auch in {0} | aussi dans {0} | {0} にも保存
Replace this save with:\nWorld {0}\nCash {1}\nDiamonds {2}\nPlayed {3} | 用以下存档替换当前存档：\n世界 {0}\n现金 {1}\n钻石 {2}\n游戏时间 {3} | Reemplazar esta partida por:\nMundo {0}\nDinero {1}\nDiamantes {2}\nJugado {3} | Substituir este jogo por:\nMundo {0}\nDinheiro {1}\nDiamantes {2}\nJogado {3} | Diesen Spielstand ersetzen durch:\nWelt {0}\nGeld {1}\nDiamanten {2}\nGespielt {3} | Remplacer cette partie par :\nMonde {0}\nArgent {1}\nDiamants {2}\nJoué {3} | このデータを置き換えます：\nワールド {0}\nキャッシュ {1}\nダイヤ {2}\nプレイ {3}
Save code copied | 存档代码已复制 | Código copiado | Código copiado | Code kopiert | Code copié | コードをコピーしました
Copy a save code first | 请先复制存档代码 | Copia primero un código | Copie um código primeiro | Kopiere zuerst einen Code | Copiez d'abord un code | 先にコードをコピーしてください
Save imported: the game restarts | 存档已导入：游戏将重新启动 | Partida importada: el juego se reinicia | Jogo importado: o jogo vai reiniciar | Spielstand importiert: Neustart | Partie importée : le jeu redémarre | 読み込み完了：ゲームを再起動します
There is no folder to keep the current save in; nothing was changed. | 没有可保存当前存档的文件夹；未做任何更改。 | No hay carpeta para guardar la partida actual; no se cambió nada. | Não há pasta para guardar o jogo atual; nada foi alterado. | Kein Ordner für den aktuellen Spielstand; nichts wurde geändert. | Aucun dossier pour garder la partie actuelle ; rien n'a changé. | 現在のデータを保存するフォルダーがありません。変更はありません。
Progress is not being saved: {0} | 进度未能保存：{0} | No se está guardando el progreso: {0} | O progresso não está sendo salvo: {0} | Fortschritt wird nicht gespeichert: {0} | La progression n'est pas sauvegardée : {0} | 進行状況が保存されていません：{0}
This is not a Farm Tower save code. | 这不是 Farm Tower 的存档代码。 | Esto no es un código de Farm Tower. | Isto não é um código do Farm Tower. | Das ist kein Farm-Tower-Code. | Ce n'est pas un code de Farm Tower. | Farm Tower のコードではありません。
The save code is incomplete. | 存档代码不完整。 | El código está incompleto. | O código está incompleto. | Der Code ist unvollständig. | Le code est incomplet. | コードが不完全です。
The save code is damaged. | 存档代码已损坏。 | El código está dañado. | O código está danificado. | Der Code ist beschädigt. | Le code est endommagé. | コードが壊れています。
The save code could not be read. | 无法读取存档代码。 | No se pudo leer el código. | Não foi possível ler o código. | Der Code konnte nicht gelesen werden. | Le code n'a pas pu être lu. | コードを読み取れませんでした。
This save code is from another version of the game. | 此存档代码来自其他版本的游戏。 | Este código es de otra versión del juego. | Este código é de outra versão do jogo. | Dieser Code stammt aus einer anderen Spielversion. | Ce code vient d'une autre version du jeu. | このコードは別のバージョンのゲームのものです。
The save code is too large. | 存档代码太大。 | El código es demasiado grande. | O código é grande demais. | Der Code ist zu groß. | Le code est trop volumineux. | コードが大きすぎます。
The save code does not fit this game. | 存档代码与本游戏不符。 | El código no corresponde a este juego. | O código não corresponde a este jogo. | Der Code passt nicht zu diesem Spiel. | Le code ne correspond pas à ce jeu. | このコードはこのゲームに合いません。
This save cannot be exported. | 无法导出此存档。 | Esta partida no se puede exportar. | Este jogo não pode ser exportado. | Dieser Spielstand kann nicht exportiert werden. | Cette partie ne peut pas être exportée. | このデータは書き出せません。
The save could not be replaced; nothing was changed. | 无法替换存档；未做任何更改。 | No se pudo reemplazar la partida; no se cambió nada. | Não foi possível substituir o jogo; nada foi alterado. | Der Spielstand konnte nicht ersetzt werden; nichts wurde geändert. | La partie n'a pas pu être remplacée ; rien n'a changé. | データを置き換えられませんでした。変更はありません。
# --- buy amount, number notation, new floor, welcome back
Notation | 数字显示 | Notación | Notação | Zahlenformat | Notation | 数字表記
1.5M or 1.50e6 | 1.5M 或 1.50e6 | 1.5M o 1.50e6 | 1.5M ou 1.50e6 | 1.5M oder 1.50e6 | 1.5M ou 1.50e6 | 1.5M または 1.50e6
Letters | 字母 | Letras | Letras | Buchstaben | Lettres | 英字
Scientific | 科学计数 | Científica | Científica | Wissenschaftlich | Scientifique | 指数表記
Floor {0} is open | 第{0}层已开启 | ¡Piso {0} abierto! | Andar {0} aberto! | Etage {0} ist offen | Étage {0} ouvert | フロア{0}が開放！
{0} earns {1}/s | {0}每秒赚{1} | {0} gana {1}/s | {0} ganha {1}/s | {0} verdient {1}/s | {0} gagne {1}/s | {0}の収益 {1}/秒
A new toilet | 新马桶 | Un nuevo retrete | Um novo vaso | Eine neue Toilette | Une nouvelle toilette | 新しいトイレ
Victims come faster | 目标来得更快了 | Las víctimas llegan más rápido | As vítimas chegam mais rápido | Opfer kommen schneller | Les victimes arrivent plus vite | ターゲットの出現が速くなる
Away {0}: paid for {1}, managers can raise it | 离开{0}：已支付{1}，经理可以延长 | Ausente {0}: pagado {1}, los gerentes pueden ampliarlo | Ausente {0}: pago por {1}, gerentes podem aumentar | {0} weg: {1} bezahlt, Manager können es erhöhen | Absent {0} : {1} payé, les gérants peuvent l'allonger | 留守{0}：{1}分を支払い。マネージャーで延長可能
Away {0}: all of it paid | 离开{0}：全部已支付 | Ausente {0}: todo pagado | Ausente {0}: tudo pago | {0} weg: alles bezahlt | Absent {0} : tout est payé | 留守{0}：全額支払い
+{0} % world profit | 世界收益+{0}% | +{0} % de beneficio del mundo | +{0}% de lucro do mundo | +{0} % Weltgewinn | +{0} % de profit du monde | ワールド収益+{0}%
{0} s | {0}秒 | {0} s | {0} s | {0} Sek. | {0} s | {0}秒
{0} h | {0}小时 | {0} h | {0} h | {0} Std. | {0} h | {0}時間
# --- the floors' workers
Badger | 獾 | Tejón | Texugo | Dachs | Blaireau | アナグマ
Bear | 熊 | Oso | Urso | Bär | Ours | クマ
Boar | 野猪 | Jabalí | Javali | Keiler | Sanglier | イノシシ
Dragon | 龙 | Dragón | Dragão | Drache | Dragon | ドラゴン
Fox | 狐狸 | Zorro | Raposa | Fuchs | Renard | キツネ
Lynx | 猞猁 | Lince | Lince | Luchs | Lynx | オオヤマネコ
Panda | 熊猫 | Panda | Panda | Panda | Panda | パンダ
Raccoon | 浣熊 | Mapache | Guaxinim | Waschbär | Raton laveur | アライグマ
Tiger | 老虎 | Tigre | Tigre | Tiger | Tigre | トラ
Wolf | 狼 | Lobo | Lobo | Wolf | Loup | オオカミ
Keep running in the background | 在后台继续运行 | Seguir en segundo plano | Continuar em segundo plano | Im Hintergrund weiterlaufen | Continuer en arrière-plan | バックグラウンドで動作
Battery saver | 省电模式 | Ahorro de batería | Economia de bateria | Akku sparen | Économie de batterie | バッテリー節約
Half the frame rate | 帧率减半 | La mitad de fotogramas | Metade da taxa de quadros | Halbe Bildrate | Moitié moins d'images | フレームレート半分
# --- notices
Not much cash | 现金不足 | Falta dinero | Dinheiro insuficiente | Zu wenig Geld | Pas assez d'argent | キャッシュが足りません
Not much diamonds | 钻石不足 | Faltan diamantes | Diamantes insuficientes | Zu wenig Diamanten | Pas assez de diamants | ダイヤが足りません
Please wait, AD not ready | 请稍候，广告尚未就绪 | Espera, el anuncio no está listo | Aguarde, o anúncio não está pronto | Bitte warten, Werbung nicht bereit | Patientez, la pub n'est pas prête | 広告の準備中です。お待ちください
Level is max | 已达最高等级 | Nivel máximo | Nível máximo | Höchste Stufe erreicht | Niveau maximum | レベルは最大です
Get {0} Cash! | 获得{0}现金！ | ¡Consigue {0} de dinero! | Ganhe {0} em dinheiro! | {0} Geld erhalten! | {0} d'argent obtenus ! | {0}キャッシュを獲得！
Get {0} Boost! | 获得加速：{0}！ | ¡Potenciador conseguido: {0}! | Turbo obtido: {0}! | Boost erhalten: {0}! | Boost obtenu : {0} ! | ブースト獲得：{0}！
# --- texts made with numbers
Loading... {0}% | 加载中…{0}% | Cargando... {0} % | Carregando... {0}% | Lädt... {0} % | Chargement... {0} % | 読み込み中…{0}%
Lv {0} | 等级 {0} | Nv. {0} | Nv. {0} | St. {0} | Niv. {0} | Lv {0}
LV {0} | 等级 {0} | NV. {0} | NV. {0} | ST. {0} | NIV. {0} | LV {0}
level+{0} | 等级+{0} | nivel+{0} | nível+{0} | Stufe+{0} | niveau+{0} | レベル+{0}
Stage {0} - {1} | 阶段 {0} - {1} | Etapa {0} - {1} | Etapa {0} - {1} | Stufe {0} - {1} | Palier {0} - {1} | ステージ {0} - {1}
Stage {0} | 阶段 {0} | Etapa {0} | Etapa {0} | Stufe {0} | Palier {0} | ステージ {0}
Profit + {0} | 收益 + {0} | Beneficio + {0} | Lucro + {0} | Gewinn + {0} | Profit + {0} | 収益 + {0}
World profit X{0} | 世界收益 X{0} | Beneficio del mundo X{0} | Lucro do mundo X{0} | Weltgewinn X{0} | Profit du monde X{0} | ワールド収益 X{0}
Reward: World profit X{1} | 奖励：世界收益 X{1} | Premio: beneficio del mundo X{1} | Prêmio: lucro do mundo X{1} | Belohnung: Weltgewinn X{1} | Récompense : profit du monde X{1} | 報酬：ワールド収益 X{1}
Play for {0}m | 游玩{0}分钟 | Juega {0} min | Jogue {0} min | Spiele {0} Min. | Jouez {0} min | {0}分間プレイ
Earn {0} cash | 赚取{0}现金 | Gana {0} de dinero | Ganhe {0} em dinheiro | Verdiene {0} Geld | Gagnez {0} d'argent | {0}キャッシュを稼ぐ
Spend {0} cash | 花费{0}现金 | Gasta {0} de dinero | Gaste {0} em dinheiro | Gib {0} Geld aus | Dépensez {0} d'argent | {0}キャッシュを使う
# --- the stand-in ad
Advertisement | 广告 | Anuncio | Anúncio | Werbung | Publicité | 広告
STAND-IN AD | 模拟广告 | ANUNCIO DE PRUEBA | ANÚNCIO DE TESTE | TEST-WERBUNG | PUB DE TEST | テスト広告
Rewarded ad: {0} | 奖励广告：{0} | Anuncio con premio: {0} | Anúncio premiado: {0} | Werbung mit Belohnung: {0} | Pub récompensée : {0} | 報酬広告：{0}
Reward in {0} | {0}秒后获得奖励 | Premio en {0} | Prêmio em {0} | Belohnung in {0} | Récompense dans {0} | 報酬まで{0}
Closes in {0} | {0}秒后关闭 | Se cierra en {0} | Fecha em {0} | Schließt in {0} | Se ferme dans {0} | {0}秒後に閉じます
# --- worlds
Chicken Valley | 小鸡山谷 | Valle Pollito | Vale das Galinhas | Hühnertal | Vallée des Poules | ニワトリの谷
Dairy Farm | 奶牛农场 | Granja Lechera | Fazenda Leiteira | Milchhof | Ferme Laitière | 牧場
Sheep Hills | 绵羊丘陵 | Colinas Lanudas | Colinas das Ovelhas | Schafhügel | Collines aux Moutons | ヒツジの丘
# --- managers
# manager names (the table's English names are the keys)
Henrietta | 亨丽埃塔 | Enriqueta | Henriqueta | Henriette | Henriette | ヘンリエッタ
Barney | 巴尼 | Barney | Barney | Barney | Barney | バーニー
Clucky | 咯咯 | Cloqui | Cocó | Gacki | Cocotte | コッコ
Moo Moo | 哞哞 | Mu Mu | Mumu | Muh Muh | Meuh Meuh | モーモー
Woolly | 毛毛 | Lanitas | Lanoso | Wolli | Laineux | モコモコ
Goldie | 金金 | Dorada | Dourada | Goldi | Dorée | ゴールディ
Night Owl | 夜猫子 | Búho Nocturno | Coruja da Noite | Nachteule | Couche-tard | 夜ふかし
Barn | 谷仓 | Granero | Celeiro | Scheune | Grange | 納屋
Coop | 鸡舍 | Gallinero | Galinheiro | Hühnerstall | Poulailler | 鶏小屋
Shed | 棚屋 | Cobertizo | Galpão | Schuppen | Hangar | 小屋
Bargains with the builders. | 擅长和建筑工人砍价。 | Regatea con los constructores. | Pechincha com os construtores. | Verhandelt mit den Bauleuten. | Marchande avec les maçons. | 大工と値切り交渉をする。
Builds fast. | 建得飞快。 | Construye rápido. | Constrói rápido. | Baut schnell. | Construit vite. | 建設が速い。
Keeps every line busy. | 让每条生产线都忙起来。 | Mantiene ocupadas todas las líneas. | Mantém todas as linhas ocupadas. | Hält jede Linie auf Trab. | Occupe chaque chaîne. | どのラインも休ませない。
Knows the upper floors. | 熟悉高层楼层。 | Conoce los pisos altos. | Conhece os andares de cima. | Kennt die oberen Etagen. | Connaît les étages du haut. | 上の階に詳しい。
Turns feathers into gold. | 把羽毛变成黄金。 | Convierte plumas en oro. | Transforma penas em ouro. | Macht aus Federn Gold. | Change les plumes en or. | 羽を金に変える。
Watches the farm while you are away. | 你不在时看管农场。 | Cuida la granja cuando no estás. | Cuida da fazenda quando você sai. | Passt auf den Hof auf, wenn du weg bist. | Garde la ferme en votre absence. | 留守中に農場を見守る。
Works the night shift. | 负责上夜班。 | Trabaja en el turno de noche. | Trabalha no turno da noite. | Arbeitet in der Nachtschicht. | Travaille de nuit. | 夜勤を担当する。
{0}{1} min offline time | 离线时间{0}{1}分钟 | {0}{1} min de tiempo sin conexión | {0}{1} min de tempo offline | {0}{1} Min. Offline-Zeit | {0}{1} min de temps hors ligne | オフライン時間{0}{1}分
{0}{1}% construction time of a new factory | 新工厂建造时间{0}{1}% | {0}{1} % de tiempo de obra de una fábrica nueva | {0}{1}% no tempo de obra de uma nova fábrica | {0}{1} % Bauzeit einer neuen Fabrik | {0}{1} % de durée de construction d'une usine | 新しい工場の建設時間{0}{1}%
{0}{1}% construction time of floors | 楼层建造时间{0}{1}% | {0}{1} % de tiempo de obra de los pisos | {0}{1}% no tempo de obra dos andares | {0}{1} % Bauzeit der Etagen | {0}{1} % de durée de construction des étages | フロアの建設時間{0}{1}%
{0}{1}% level price, floors 1-5 | 1-5层升级价格{0}{1}% | {0}{1} % precio de nivel, pisos 1-5 | {0}{1}% no preço de nível, andares 1-5 | {0}{1} % Stufenpreis, Etagen 1-5 | {0}{1} % prix de niveau, étages 1-5 | フロア1-5の強化価格{0}{1}%
{0}{1}% level price, floors 6-10 | 6-10层升级价格{0}{1}% | {0}{1} % precio de nivel, pisos 6-10 | {0}{1}% no preço de nível, andares 6-10 | {0}{1} % Stufenpreis, Etagen 6-10 | {0}{1} % prix de niveau, étages 6-10 | フロア6-10の強化価格{0}{1}%
{0}{1}% offline earnings | 离线收益{0}{1}% | {0}{1} % de ganancias sin conexión | {0}{1}% nos ganhos offline | {0}{1} % Offline-Einnahmen | {0}{1} % de gains hors ligne | オフライン収益{0}{1}%
{0}{1}% profit of every floor | 所有楼层收益{0}{1}% | {0}{1} % de beneficio de cada piso | {0}{1}% no lucro de cada andar | {0}{1} % Gewinn jeder Etage | {0}{1} % de profit de chaque étage | 全フロアの収益{0}{1}%
# --- missions and achievements
Open floor {0} | 开启第{0}层 | Abre el piso {0} | Abra o andar {0} | Öffne Etage {0} | Ouvrez l'étage {0} | フロア{0}を開放
Open floor {1} in factory {0} | 在工厂{0}开启第{1}层 | Abre el piso {1} en la fábrica {0} | Abra o andar {1} na fábrica {0} | Öffne Etage {1} in Fabrik {0} | Ouvrez l'étage {1} de l'usine {0} | 工場{0}でフロア{1}を開放
Open {0} factories | 开启{0}座工厂 | Abre {0} fábricas | Abra {0} fábricas | Öffne {0} Fabriken | Ouvrez {0} usines | 工場を{0}つ開放
Make {0} products in factory 1 | 在工厂1生产{0}件产品 | Produce {0} productos en la fábrica 1 | Produza {0} produtos na fábrica 1 | Stelle {0} Waren in Fabrik 1 her | Fabriquez {0} produits dans l'usine 1 | 工場1で{0}個生産
Make {0} products in factory 2 | 在工厂2生产{0}件产品 | Produce {0} productos en la fábrica 2 | Produza {0} produtos na fábrica 2 | Stelle {0} Waren in Fabrik 2 her | Fabriquez {0} produits dans l'usine 2 | 工場2で{0}個生産
Make {0} products in factory 3 | 在工厂3生产{0}件产品 | Produce {0} productos en la fábrica 3 | Produza {0} produtos na fábrica 3 | Stelle {0} Waren in Fabrik 3 her | Fabriquez {0} produits dans l'usine 3 | 工場3で{0}個生産
Make {0} products in factory 4 | 在工厂4生产{0}件产品 | Produce {0} productos en la fábrica 4 | Produza {0} produtos na fábrica 4 | Stelle {0} Waren in Fabrik 4 her | Fabriquez {0} produits dans l'usine 4 | 工場4で{0}個生産
Make {0} products in factory 5 | 在工厂5生产{0}件产品 | Produce {0} productos en la fábrica 5 | Produza {0} produtos na fábrica 5 | Stelle {0} Waren in Fabrik 5 her | Fabriquez {0} produits dans l'usine 5 | 工場5で{0}個生産
Make {0} products in factory 6 | 在工厂6生产{0}件产品 | Produce {0} productos en la fábrica 6 | Produza {0} produtos na fábrica 6 | Stelle {0} Waren in Fabrik 6 her | Fabriquez {0} produits dans l'usine 6 | 工場6で{0}個生産
Make {0} products in factory 7 | 在工厂7生产{0}件产品 | Produce {0} productos en la fábrica 7 | Produza {0} produtos na fábrica 7 | Stelle {0} Waren in Fabrik 7 her | Fabriquez {0} produits dans l'usine 7 | 工場7で{0}個生産
Make {0} products in factory 8 | 在工厂8生产{0}件产品 | Produce {0} productos en la fábrica 8 | Produza {0} produtos na fábrica 8 | Stelle {0} Waren in Fabrik 8 her | Fabriquez {0} produits dans l'usine 8 | 工場8で{0}個生産
Make {0} products in factory 9 | 在工厂9生产{0}件产品 | Produce {0} productos en la fábrica 9 | Produza {0} produtos na fábrica 9 | Stelle {0} Waren in Fabrik 9 her | Fabriquez {0} produits dans l'usine 9 | 工場9で{0}個生産
Make {0} products of any kind | 生产{0}件任意产品 | Produce {0} productos de cualquier tipo | Produza {0} produtos de qualquer tipo | Stelle {0} beliebige Waren her | Fabriquez {0} produits au choix | 好きな製品を{0}個生産
# --- shop
1 day | 1天 | 1 día | 1 dia | 1 Tag | 1 jour | 1日
1 hour | 1小时 | 1 hora | 1 hora | 1 Stunde | 1 heure | 1時間
4 hours | 4小时 | 4 horas | 4 horas | 4 Stunden | 4 heures | 4時間
10 min | 10分钟 | 10 min | 10 min | 10 Min. | 10 min | 10分
x10 for 30 min | x10 持续30分钟 | x10 durante 30 min | x10 por 30 min | x10 für 30 Min. | x10 pendant 30 min | x10 30分間
x100 for 5 min | x100 持续5分钟 | x100 durante 5 min | x100 por 5 min | x100 für 5 Min. | x100 pendant 5 min | x100 5分間
x1000 for 1 min | x1000 持续1分钟 | x1000 durante 1 min | x1000 por 1 min | x1000 für 1 Min. | x1000 pendant 1 min | x1000 1分間
x2 for 4 hours | x2 持续4小时 | x2 durante 4 horas | x2 por 4 horas | x2 für 4 Std. | x2 pendant 4 h | x2 4時間
x20 for 15 min | x20 持续15分钟 | x20 durante 15 min | x20 por 15 min | x20 für 15 Min. | x20 pendant 15 min | x20 15分間
x4 for 1 hour | x4 持续1小时 | x4 durante 1 hora | x4 por 1 hora | x4 für 1 Std. | x4 pendant 1 h | x4 1時間
x5 for 1 hour | x5 持续1小时 | x5 durante 1 hora | x5 por 1 hora | x5 für 1 Std. | x5 pendant 1 h | x5 1時間
x50 for 10 min | x50 持续10分钟 | x50 durante 10 min | x50 por 10 min | x50 für 10 Min. | x50 pendant 10 min | x50 10分間
x500 for 2 min | x500 持续2分钟 | x500 durante 2 min | x500 por 2 min | x500 für 2 Min. | x500 pendant 2 min | x500 2分間
# --- tips
A gift of cash from the farmers! | 农民们送来一份现金礼物！ | ¡Un regalo en efectivo de los granjeros! | Um presente em dinheiro dos fazendeiros! | Ein Geldgeschenk der Bauern! | Un cadeau en argent des fermiers ! | 農家からキャッシュの贈り物！
A treasure chest fell off the line! | 一个宝箱从生产线上掉了下来！ | ¡Un cofre del tesoro cayó de la línea! | Um baú do tesouro caiu da linha! | Eine Schatztruhe fiel vom Band! | Un coffre est tombé de la chaîne ! | ラインから宝箱が落ちてきた！
A mission is complete. | 一项任务已完成。 | Una misión está completa. | Uma missão foi concluída. | Ein Auftrag ist erledigt. | Une mission est terminée. | ミッションを達成しました。
An achievement can be claimed. | 有成就可以领取。 | Puedes reclamar un logro. | Há uma conquista para resgatar. | Ein Erfolg kann abgeholt werden. | Un succès est à récupérer. | 受け取れる実績があります。
Level up your floors to earn more. | 升级楼层，赚得更多。 | Mejora tus pisos para ganar más. | Melhore seus andares para ganhar mais. | Werte deine Etagen auf, um mehr zu verdienen. | Améliorez vos étages pour gagner plus. | フロアを強化してもっと稼ごう。
New research is ready. | 新研究已就绪。 | Hay nueva investigación lista. | Nova pesquisa disponível. | Neue Forschung ist bereit. | Une recherche est prête. | 新しい研究ができます。
Sell the treasure for cash. | 出售宝物换取现金。 | Vende el tesoro por dinero. | Venda o tesouro por dinheiro. | Verkaufe den Schatz für Geld. | Vendez le trésor contre de l'argent. | 宝を売ってキャッシュにしよう。
Spin the wheel for diamonds. | 转动转盘赢钻石。 | Gira la rueda y gana diamantes. | Gire a roleta e ganhe diamantes. | Dreh das Rad für Diamanten. | Tournez la roue pour des diamants. | ルーレットを回してダイヤをゲット。
Time warps pay hours of income at once. | 时间跳跃可一次获得数小时的收入。 | Los saltos temporales pagan horas de ingresos de golpe. | Saltos no tempo pagam horas de renda de uma vez. | Zeitsprünge zahlen Stunden an Einkommen auf einmal. | Les bonds temporels versent des heures de revenus d'un coup. | タイムワープで数時間分の収入を一気に獲得。
Visit your other farms. | 去看看你的其他农场吧。 | Visita tus otras granjas. | Visite suas outras fazendas. | Besuche deine anderen Höfe. | Visitez vos autres fermes. | ほかの農場にも行ってみよう。
# --- research
Auto collect | 自动收取 | Recogida auto | Coleta automática | Auto-Sammeln | Récolte auto | 自動回収
Cheaper research | 研究降价 | Investigación barata | Pesquisa mais barata | Günstigere Forschung | Recherche moins chère | 研究コスト削減
Conveyor speed | 传送带速度 | Velocidad de cinta | Velocidade da esteira | Bandtempo | Vitesse du tapis | コンベア速度
Efficiency | 效率 | Eficiencia | Eficiência | Effizienz | Efficacité | 効率
Free cash | 免费现金 | Dinero gratis | Dinheiro grátis | Gratis-Geld | Argent gratuit | 無料キャッシュ
Golden books | 黄金书籍 | Libros dorados | Livros dourados | Goldene Bücher | Livres dorés | 黄金の本
Golden clock | 黄金时钟 | Reloj dorado | Relógio dourado | Goldene Uhr | Horloge dorée | 黄金の時計
Golden gears | 黄金齿轮 | Engranajes dorados | Engrenagens douradas | Goldene Zahnräder | Engrenages dorés | 黄金の歯車
Golden labels | 黄金标签 | Etiquetas doradas | Etiquetas douradas | Goldene Etiketten | Étiquettes dorées | 黄金のラベル
Golden robot | 黄金机器人 | Robot dorado | Robô dourado | Goldener Roboter | Robot doré | 黄金のロボット
Product price | 产品价格 | Precio del producto | Preço do produto | Warenpreis | Prix du produit | 製品価格
Revenue | 收入 | Ingresos | Receita | Umsatz | Revenus | 売上
Speed boost time | 加速时长 | Duración del turbo | Duração do turbo | Boost-Dauer | Durée du boost | ブースト時間
Treasure chests | 宝箱 | Cofres del tesoro | Baús do tesouro | Schatztruhen | Coffres au trésor | 宝箱
Auto collect time {0} per level | 每级自动收取时长{0} | Recogida auto {0} por nivel | Coleta automática {0} por nível | Auto-Sammeln {0} pro Stufe | Récolte auto {0} par niveau | 自動回収時間 レベルごとに{0}
Cash research prices {0} per level | 每级现金研究价格{0} | Precio de investigación {0} por nivel | Preço das pesquisas {0} por nível | Forschungspreise {0} pro Stufe | Prix des recherches {0} par niveau | 研究価格 レベルごとに{0}
Floors 1-3 earn {0} more per level | 1-3层每级多赚{0} | Pisos 1-3 ganan {0} más por nivel | Andares 1-3 rendem {0} a mais por nível | Etagen 1-3 verdienen {0} mehr pro Stufe | Étages 1-3 : {0} de plus par niveau | フロア1-3の収益 レベルごとに{0}アップ
Floors 1-3: efficiency {0} per level | 1-3层：每级效率{0} | Pisos 1-3: eficiencia {0} por nivel | Andares 1-3: eficiência {0} por nível | Etagen 1-3: Effizienz {0} pro Stufe | Étages 1-3 : efficacité {0} par niveau | フロア1-3：効率 レベルごとに{0}
Floors earn {0} more per level | 楼层每级多赚{0} | Los pisos ganan {0} más por nivel | Os andares rendem {0} a mais por nível | Etagen verdienen {0} mehr pro Stufe | Les étages gagnent {0} de plus par niveau | フロアの収益 レベルごとに{0}アップ
Floors work {0} faster per level | 楼层每级工作快{0} | Los pisos trabajan {0} más rápido por nivel | Os andares trabalham {0} mais rápido por nível | Etagen arbeiten {0} schneller pro Stufe | Les étages travaillent {0} plus vite par niveau | フロアの作業速度 レベルごとに{0}アップ
Free cash gifts pay {0} more per level | 免费现金礼物每级多给{0} | Los regalos de dinero dan {0} más por nivel | Os presentes em dinheiro dão {0} a mais por nível | Geldgeschenke zahlen {0} mehr pro Stufe | Les cadeaux d'argent rapportent {0} de plus par niveau | 無料キャッシュ レベルごとに{0}アップ
Speed boost time {0} per level | 每级加速时长{0} | Duración del turbo {0} por nivel | Duração do turbo {0} por nível | Boost-Dauer {0} pro Stufe | Durée du boost {0} par niveau | ブースト時間 レベルごとに{0}
Treasure chests come {0} sooner per level | 宝箱每级提前{0}出现 | Los cofres llegan {0} antes por nivel | Os baús chegam {0} mais cedo por nível | Schatztruhen kommen {0} früher pro Stufe | Les coffres arrivent {0} plus tôt par niveau | 宝箱の出現 レベルごとに{0}早まる
"""


def rows():
    out = []
    for line in ROWS.strip("\n").split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        cells = [c.strip() for c in line.split(" | ")]
        if len(cells) != len(COLUMNS):
            raise SystemExit(f"{len(cells)} cells instead of {len(COLUMNS)}: {line}")
        out.append(cells)
    keys = [r[0] for r in out]
    dupes = {k for k in keys if keys.count(k) > 1}
    if dupes:
        raise SystemExit(f"keys twice: {sorted(dupes)}")
    return out


def main():
    table = rows()
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("Texts the player sees: English key, then Simplified Chinese, Spanish, Brazilian Portuguese, "
                "German, French, Japanese\n")
        f.write("\t".join(COLUMNS) + "\n")
        for r in table:
            f.write("\t".join(r) + "\n")
    print(f"{len(table)} texts written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
